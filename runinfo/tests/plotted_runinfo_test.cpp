/*
 * Tests the plotted run information block by reading back what the recording device received. The
 * fixture records a start, sets the run code to 2 and opens a plot at one device unit per
 * centimetre, so positions and heights in the log are in cm. Each case sets the code, command and
 * routine levels, then runs cmplotruninfo2 at (10.5, 28) cm. It compares the drawn lines, their
 * positions and heights, the heights sent and the console text. Two further cases cover a half
 * height the setter refuses and a closed plot.
 */
#include "runinfo/plotted_runinfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gral/text.h"
#include "plot/device.h"
#include "plot/plt_lib/text_setters.h"
#include "plot/recording/recording_device.h"
#include "plotmaps_inc.h"
#include "plotparam_inc.h"
#include "runinfo/run_record.h"
#include "runinfo/tests/run_fixture.h"
#include "sio_inc.h"

namespace {

using transcript::error_head;
using transcript::kErrorTail;
using transcript::kWarningTail;
using transcript::warning_head;

// The run record as the main program leaves it after its start (code 2),
// the default text attributes, and a plot open on the recording device at
// one device unit per centimetre, so that the text points read in cm.
class PlottedRunInfoTest : public RunInfoTest {
protected:
    PlottedRunInfoTest()
    {
        smaininfo2("quarnelplot", "12.1", "2022-07-26");
        std::int32_t code = 2;
        // Mode 1 stores the given code without asking.
        swpinfo(code, 1);
        // The date line is read when the block is drawn, so it shows 15:12:00, not the start time.
        time_ = "151200";  // the block shows the moment it is drawn

        plt1blk = plt1blk_record{};
        plt2blk = plt2blk_record{};
        // A stored height of 0.5 cm, so the block draws at 0.25 and steps 0.375.
        plt2blk.textsize = 0.5f;
        plt2blk.textfont = 1;
        plt2blk.textalign = -2;
        // At one device unit per cm the logged coordinates equal the cm passed in.
        recording::set_cm_to_device(1.0f);
        iocom.lplotopen = true;
        scm2de();
        // The setup's own output and device calls are cleared, so each test sees only the block.
        take_output();
        recording::clear_device_log();
    }

    // The device log is shared, so it is cleared for the next test.
    ~PlottedRunInfoTest() override { recording::clear_device_log(); }

    // Sets the name and version of one stored level, index 0 being the main program.
    static void set_level(std::size_t level, std::string_view name, std::string_view version)
    {
        assign_text(runinfo3com.routname[level], name);
        assign_text(runinfo3com.routvers[level], version);
    }
};

struct drawn_text {
    float y;           // cm
    std::string text;  // without its trailing blanks, which pad it to 60 characters
};

// The texts that reached the device, with the heights they were drawn at.
struct drawing {
    std::vector<drawn_text> texts;
    std::vector<float> heights_sent;
    std::vector<float> heights_drawn;
};

drawing what_was_drawn()
{
    drawing seen;
    for (const recording::device_call& call : recording::device_log()) {
        // Every text height sent is kept in order, to check the halving and the restoring.
        if (call.op == recording::operation::intstextsize) seen.heights_sent.push_back(call.value);
        if (call.op != recording::operation::detext2) continue;
        // Every line starts at the block's x of 10.5 cm.
        EXPECT_EQ(call.x.at(0), 10.5f);
        EXPECT_EQ(call.text.size(), 60u) << call.text;
        // Trailing blanks are cut, and an all-blank text becomes empty; the line must equal that
        // text padded back to 60.
        const std::size_t last = call.text.find_last_not_of(' ');
        seen.texts.push_back({call.y.at(0), call.text.substr(0, last == std::string::npos ? 0 : last + 1)});
        EXPECT_EQ(call.text, blank_padded(seen.texts.back().text, 60));
        seen.heights_drawn.push_back(call.attributes.textsize);
    }
    return seen;
}

// Lines at the default height: 0.25 cm high, 0.375 cm apart from y = 28.
std::vector<drawn_text> block_lines(std::initializer_list<std::string> texts)
{
    std::vector<drawn_text> placed;
    float y = 28.0f;
    for (const std::string& text : texts) {
        placed.push_back({y, text});
        y -= 0.375f;
    }
    return placed;
}

TEST_F(PlottedRunInfoTest, BlockByCodeLevelAndCommand)
{
    const std::string date_line = "Run on 2024-03-05 at 15:12:00";
    const std::string user_line = "by mvh on geolab";
    const std::string system_line = "System : MacOS? i86-2.4GHz";
    // irout 4 reports subroutine level 3 against the two levels the message names.
    const std::string level_warning =
        warning_head("  cmplotrunin") +
        lines({" Current subroutine level     =    3", " Information only up to level =    2"}) + kWarningTail;
    // Level 0 reports the routine level and nrunlevels, which is 3.
    const std::string level_error =
        error_head("  cmplotrunin") +
        lines({" Current routine level =    0", " Can store up to level =    3", " => No program information"}) +
        kErrorTail;
    // Fills levels 2 and 3 under the main program; with quarnelplot_12.1 the chain is 47
    // characters, leaving 13 for the command.
    const auto three_levels = [] {
        set_level(1, "sgc", " 1.0");
        set_level(2, "sgreatcircl", "10.2");
        runinfo3com.irout = 3;
    };
    struct row {
        const char* reason;
        std::int32_t code;
        std::int32_t command;
        std::function<void()> setup;
        std::string input;
        std::vector<drawn_text> texts;
        std::string console;
    };
    // Each row varies one thing: user and host for codes 0 and 1, the command for codes 0 and 2,
    // the i4 field, the 60-character wrap, the chain cut after the stored levels, or the error
    // line at level 0.
    const row rows[] = {
        {"code 2, as the program runs", 2, 200, [] {}, "",
         block_lines({date_line, system_line, "quarnelplot_12.1 Command = 200"}), ""},
        {"code 0 adds user and host", 0, 200, [] {}, "",
         block_lines({date_line, user_line, system_line, "quarnelplot_12.1 Command = 200"}), ""},
        {"code 1: no command", 1, 200, [] {}, "", block_lines({date_line, user_line, system_line, "quarnelplot_12.1"}),
         ""},
        {"code 3: neither", 3, 200, [] {}, "", block_lines({date_line, system_line, "quarnelplot_12.1"}), ""},
        {"a blank user name is one blank", 0, 10, [] { assign_text(runinfo3com.usertext, ""); }, "",
         block_lines({date_line, "by   on geolab", system_line, "quarnelplot_12.1 Command = 10"}), ""},
        {"a command beyond 4 columns", 2, 10000, [] {}, "",
         block_lines({date_line, system_line, "quarnelplot_12.1 Command = ****"}), ""},
        {"a negative command", 2, -999, [] {}, "", block_lines({date_line, system_line, "quarnelplot_12.1 Command = -999"}),
         ""},
        {"three levels and the command fill exactly 60 characters", 2, 10, three_levels, "",
         block_lines({date_line, system_line, "quarnelplot_12.1 -> sgc_1.0 -> sgreatcircl_10.2 Command = 10"}), ""},
        {"one character more starts a line with the segment", 2, 200, three_levels, "",
         block_lines({date_line, system_line, "quarnelplot_12.1 -> sgc_1.0 -> sgreatcircl_10.2", " Command = 200"}), ""},
        {"level 4: levels 1 to 3, then x", 2, 200,
         [] {
             set_level(0, "name1", "v1");
             set_level(1, "name2", "v2");
             set_level(2, "name3", "v3");
             runinfo3com.irout = 4;
         },
         "\n", block_lines({date_line, system_line, "name1_v1 -> name2_v2 -> name3_v3 -> x Command = 200"}),
         level_warning},
        {"level 4 without the command", 3, 200,
         [] {
             set_level(1, "name2", "v2");
             set_level(2, "name3", "v3");
             // irout 7 still cuts the chain after the third stored level and reports 6 subroutine
             // levels.
             runinfo3com.irout = 7;
         },
         "\n", block_lines({date_line, system_line, "quarnelplot_12.1 -> name2_v2 -> name3_v3 -> x"}),
         warning_head("  cmplotrunin") +
             lines({" Current subroutine level     =    6", " Information only up to level =    2"}) + kWarningTail},
        {"level 0: the error line, whatever the code", 0, 200, [] { runinfo3com.irout = 0; }, "\n",
         block_lines({date_line, user_line, system_line, "*** program information ERROR : routine level < 1 ***"}),
         level_error},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        // smaininfo2 resets irout to 1 and the command to 0, undoing the previous row's setup
        // before this row applies its own.
        smaininfo2("quarnelplot", "12.1", "2022-07-26");
        std::int32_t code = r.code;
        swpinfo(code, 1);
        scmndinfo(r.command);
        r.setup();
        // Console and device output from the setup are discarded, so only the block's output is
        // compared.
        take_output();
        recording::clear_device_log();
        // Rows that print a warning or error feed one empty line; the others feed none.
        feed(r.input);

        EXPECT_EQ(ending_of([] { cmplotruninfo2(10.5f, 28.0f); }), std::nullopt);

        const drawing seen = what_was_drawn();
        ASSERT_EQ(seen.texts.size(), r.texts.size());
        for (std::size_t k = 0; k < r.texts.size(); ++k) {
            EXPECT_EQ(seen.texts[k].text, r.texts[k].text) << "line " << k + 1;
            EXPECT_EQ(seen.texts[k].y, r.texts[k].y) << "line " << k + 1;
            EXPECT_EQ(seen.heights_drawn[k], 0.25f) << "line " << k + 1;
        }
        // The half height is sent first, then the stored height is sent back.
        EXPECT_EQ(seen.heights_sent, (std::vector<float>{0.25f, 0.5f}));
        EXPECT_EQ(take_output(), r.console);
        // The stored height is the fixture's 0.5 again after the block.
        EXPECT_EQ(plt2blk.textsize, 0.5f);
    }
}

// Half of a stored height of 0.04 cm is refused by the text size setter and
// replaced by its minimum; the lines step by 1.5 times what it left.
TEST_F(PlottedRunInfoTest, TooSmallHalfHeightIsReplacedAndTheStoredHeightRestored)
{
    plt2blk.textsize = 0.04f;
    feed("\n");
    // The setter is first called alone to record what it prints for 0.02; the stored height is
    // then put back to 0.04.
    float half = 0.02f;
    stextsize(half, 1);
    const std::string setter_report = take_output();
    ASSERT_NE(setter_report, "");
    plt2blk.textsize = 0.04f;
    recording::clear_device_log();

    feed("\n");
    cmplotruninfo2(10.5f, 28.0f);

    // The block prints nothing of its own here, only the setter's report for the refused half
    // height.
    EXPECT_EQ(take_output(), setter_report);
    const drawing seen = what_was_drawn();
    ASSERT_EQ(seen.texts.size(), 3u);
    // The lines step by 1.5 times the height the setter left.
    const float step = 1.5f * 0.02f;
    EXPECT_EQ(seen.texts[0].y, 28.0f);
    EXPECT_EQ(seen.texts[1].y, 28.0f - step);
    EXPECT_EQ(seen.texts[2].y, 28.0f - step - step);
    EXPECT_EQ(seen.heights_drawn, (std::vector<float>{0.02f, 0.02f, 0.02f}));
    // The corrected half is sent, then 0.04 is sent back.
    EXPECT_EQ(seen.heights_sent, (std::vector<float>{0.02f, 0.04f}));
    EXPECT_EQ(plt2blk.textsize, 0.04f);
}

// With no plot open the stored height still changes and comes back, and
// nothing is sent.
TEST_F(PlottedRunInfoTest, NoHeightReachesAClosedPlot)
{
    iocom.lplotopen = false;
    cmplotruninfo2(10.5f, 28.0f);
    // No height reaches the device, yet the stored height is back at 0.5.
    EXPECT_EQ(what_was_drawn().heights_sent, std::vector<float>{});
    EXPECT_EQ(plt2blk.textsize, 0.5f);
}

}  // namespace
