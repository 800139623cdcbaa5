/*
 * Tests the subplot routines. ssubplot selects, returns or resets the current subplot, refuses
 * numbers outside 1 to 40, and in even modes shows a change display. splotscaling resets every
 * subplot's user-to-cm map in mode 5, updates the cm-to-device and user-to-device maps in mode 7,
 * asks once per subplot in mode 4, and refuses any other mode with a warning. The last two tests
 * check that updating composes each subplot's map with the device's current scale and that an end
 * of input at a report's pause ends the run with code 255.
 */
#include "plot/plt_lib/subplots.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gral/text.h"
#include "plot/plt_lib/tests/plot_fixture.h"

namespace {

using SubplotsTest = PlotTest;

const std::string kSsubplotHead = transcript::menu_head(" @ subroutine ssubplot              v1.4 2019-09-29");

// What ssubplot prints when a reset mode puts subplot 1 back as current.
const std::string kInitialising = kSsubplotHead + lines({" INITIALISING SUBPLOT =   1"});

// Joins a label to a number with one blank. The numbers are passed already right-aligned in three
// characters.
std::string number_line(const std::string& label, const std::string& number) { return label + " " + number; }

// The display of an even mode: from subplot `from` to subplot `to`, both
// given as their i3 fields, with blank titles but for subplot 5's.
std::string change(const std::string& from, const std::string& from_title, const std::string& to,
                   const std::string& to_title)
{
    // The rule line of the change display, used four times.
    const std::string rule = " -------------------------------------------";
    return kSsubplotHead + lines({
                               rule,
                               "              CHANGING SUBPLOT",
                               rule,
                               " Maximum nb of subplots :  40",
                               rule,
                               " CURRENT SUBPLOT:",
                               number_line(" Subplot nb     :", from),
                               " Subplot name   : " + from_title,
                               rule,
                               " SWITCHING TO SUBPLOT:",
                               number_line(" Subplot nb     :", to),
                               " Subplot name   : " + to_title,
                           }) +
           transcript::kMenuTail;
}

// The error report for an out-of-range subplot number, which then waits at a pause.
std::string refusal(const std::string& number)
{
    return transcript::error_head("ssubplot     ") + lines({
                                                         number_line(" trying to set subplot nb =", number),
                                                         " max subpplot nb          =  40",
                                                         " ===> NO ACTION",
                                                     }) +
           transcript::kErrorTail;
}

// One ssubplot call: its arguments, the value isub is left with, the current subplot afterwards,
// and the full transcript.
struct ssubplot_case {
    const char* reason;
    std::int32_t isub, inter;
    std::int32_t isub_after, current_after;  // the current subplot is 5 before each call
    std::string output;
};

TEST_F(SubplotsTest, SsubplotByMode)
{
    const std::string blank(20, ' ');
    const std::string named = "Schmidt net, 8 cm   ";
    const std::vector<ssubplot_case> cases = {
        {"1 selects silently", 17, 1, 17, 17, ""},
        {"the first", 1, 1, 1, 1, ""},
        {"the last", 40, 1, 40, 40, ""},
        {"other odd modes select like 1", 17, 9, 17, 17, ""},
        {"negative odd modes too", 17, -1, 17, 17, ""},
        {"3 returns the current one", 12, 3, 5, 5, ""},
        {"2 returns and shows it", 12, 2, 5, 5, change("  5", named, "  5", named)},
        {"0 selects and shows", 17, 0, 17, 17, change("  5", named, " 17", blank)},
        {"other even modes select and show", 17, 8, 17, 17, change("  5", named, " 17", blank)},
        {"5 selects subplot 1", 7, 5, 1, 1, kInitialising},
        {"7 too", 7, 7, 1, 1, kInitialising},
        {"4 and shows it", 7, 4, 1, 1, kInitialising + change("  5", named, "  1", blank)},
        {"6 and shows it", 7, 6, 1, 1, kInitialising + change("  5", named, "  1", blank)},
        {"41 is refused", 41, 1, 41, 5, refusal(" 41")},
        {"0 is refused before the display", 0, 0, 0, 5, refusal("  0")},
        {"negative numbers are refused", -3, 9, -3, 5, refusal(" -3")},
    };
    // Index 4 is subplot 5's title; the other titles stay blank.
    pltcharblk.subplotitle[4] = named;
    for (const ssubplot_case& c : cases) {
        SCOPED_TRACE(c.reason);
        plt1blk.isubplot = 5;
        // Answers the pause of a refusal; cases that do not pause leave it unread.
        feed("\n");
        std::int32_t isub = c.isub;

        ssubplot(isub, c.inter);

        EXPECT_EQ(isub, c.isub_after);
        EXPECT_EQ(plt1blk.isubplot, c.current_after);
        EXPECT_EQ(take_output(), c.output);
    }
}

// The heading splotscaling prints in its accepted modes.
const std::string kScalingHead = transcript::menu_head(" @ subroutine splotscaling          v1.1 2020-11-20");

TEST_F(SubplotsTest, SplotscalingRefusesOtherModes)
{
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {6, " inter =   6"}, {8, " inter =   8"}, {0, " inter =   0"}, {-1, " inter =  -1"}};
    // Modes 6, 8, 0 and -1 each print the mode and the accepted values 4, 5 and 7, then wait at a
    // pause.
    for (const auto& [inter, inter_line] : cases) {
        SCOPED_TRACE(inter);
        feed("\n");
        splotscaling(inter);
        EXPECT_EQ(take_output(), transcript::warning_head("splotscaling ") +
                                     lines({inter_line, " Accepted values = 4,5,7", " ===> NO ACTION"}) +
                                     transcript::kWarningTail);
    }
    EXPECT_TRUE(recording::device_log().empty());
}

TEST_F(SubplotsTest, UpdatingWithNoPlotOpenIsAnError)
{
    set_startup_subplots();
    feed("\n");

    // Mode 7 needs an open plot. Without one it reports an error and leaves the user-to-device map
    // at zero.
    splotscaling(7);

    EXPECT_EQ(take_output(), transcript::error_head("splotscaling ") + lines({
                                                                            " TRYING TO UPDATE PLOT SCALING",
                                                                            " WITH CLOSED PLOT FILE",
                                                                            " ===> NO ACTION",
                                                                        }) +
                                 transcript::kErrorTail);
    EXPECT_TRUE(recording::device_log().empty());
    EXPECT_EQ(plt1blk.ustode[0][0][0], 0.0f);
}

TEST_F(SubplotsTest, ResettingEverySubplot)
{
    struct reset_case {
        bool open;
        std::string output;
        std::vector<std::string> calls;
        float us0tode;  // of every subplot afterwards
    };
    // Mode 5 with the plot closed resets only the user-to-cm maps. With the plot open it also
    // sends scm2de and fills the user-to-device origins: 10 cm × 28.35 = 283.5.
    const std::vector<reset_case> cases = {
        {false,
         kScalingHead + lines({
                            " INITIALIZING SUBPLOT SCALING",
                            "  1: CM <-> DE untouched (plot file closed)",
                            "  2: US <-> CM initializing",
                            "  3: US <-> DE: untouched (plot file closed)",
                        }) + kInitialising,
         {},
         0.0f},
        {true,
         kScalingHead + lines({
                            " INITIALIZING SUBPLOT SCALING",
                            "  1: CM <-> DE updating (plot file open)",
                            "  2: US <-> CM initializing",
                            "  3: US <-> DE updating (plot file open)",
                        }) + kInitialising,
         {"scm2de"},
         283.5f},
    };
    for (const reset_case& c : cases) {
        SCOPED_TRACE(c.open);
        // Cleared each round so the closed case's zeros cannot come from the open case before it.
        plt1blk = plt1blk_record{};
        set_startup_subplots();
        std::int32_t third = 3;
        // Subplot 3 is made current to show that mode 5 ends on subplot 1.
        ssubplot(third, 1);
        iocom.lplotopen = c.open;
        recording::clear_device_log();

        splotscaling(5);

        EXPECT_EQ(take_output(), c.output);
        EXPECT_EQ(operations(), c.calls);
        EXPECT_EQ(plt1blk.isubplot, 1);
        for (std::int32_t k = 0; k < nsubplots; ++k) {
            EXPECT_EQ(plt1blk.us0tocm[k][0], 10.0f);
            EXPECT_EQ(plt1blk.ustocm[k][0][0], 1.0f);
            EXPECT_EQ(plt1blk.ustocm[k][1][1], 1.0f);
            EXPECT_FLOAT_EQ(plt1blk.us0tode[k][1], c.us0tode);
        }
    }
}

TEST_F(SubplotsTest, Mode4OffersTheDialogueForEverySubplot)
{
    std::string answers;
    // One empty answer per subplot, 40 in all, each keeping that subplot unaltered.
    for (int k = 0; k < nsubplots; ++k) answers += "\n";
    feed(answers);

    splotscaling(4);

    const std::string output = take_output();
    std::size_t questions = 0;
    for (std::size_t at = output.find(" Do you want to alter this ?\n"); at != std::string::npos;
         at = output.find(" Do you want to alter this ?\n", at + 1)) {
        ++questions;
    }
    EXPECT_EQ(questions, 40u);
    // The last subplot still has the reset origin of 10 cm.
    EXPECT_EQ(plt1blk.us0tocm[39][1], 10.0f);

    feed("");
    // With no answers queued, the first question meets end of input and the run ends with 255.
    EXPECT_EQ(ending_of([] { splotscaling(4); }), 255);
}

// After an opening, each subplot draws with its own user-to-cm map composed
// with the device's fresh map; a subplot never set maps everything to the
// device's origin.
TEST_F(SubplotsTest, UpdatingComposesEverySubplotWithTheDevicesMap)
{
    set_startup_subplots();
    std::int32_t second = 2;
    ssubplot(second, 1);
    iocom.lplotopen = true;
    // A different scale from the fixture's 28.35, so the points below prove that mode 7 rebuilt
    // the device map.
    recording::set_cm_to_device(35.43307f);

    splotscaling(7);

    EXPECT_EQ(take_output(), kScalingHead + lines({
                                                " UPDATING SUBPLOT SCALING",
                                                "  1: CM <-> DE updating (plot file open)",
                                                "  2: US <-> CM untouched (set before)",
                                                "  3: US <-> DE updating (plot file open)",
                                            }) + kInitialising);
    EXPECT_EQ(operations(), std::vector<std::string>{"scm2de"});
    EXPECT_EQ(plt1blk.isubplot, 1);

    struct point_case {
        std::int32_t subplot;
        float xu, yu, xde, yde;
    };
    for (const point_case& p : std::vector<point_case>{
             {1, 1.0f, 0.0f, 655.5118f, 425.1968f},  // (18.5, 12) cm
             {2, 1.0f, 0.0f, 478.3464f, 425.1968f},  // (13.5, 12) cm
             {3, 0.0f, -1.0f, 372.0472f, 177.1654f},  // (10.5, 5) cm
             {4, 5.0f, 7.0f, 0.0f, 0.0f},
             {40, -3.0f, 2.0f, 0.0f, 0.0f},
         }) {
        SCOPED_TRACE(p.subplot);
        std::int32_t k = p.subplot;
        ssubplot(k, 1);
        float x = p.xu, y = p.yu;
        us2de(&x, &y, &x, &y, 1);
        EXPECT_NEAR(x, p.xde, 1e-3);
        EXPECT_NEAR(y, p.yde, 1e-3);
    }
}

TEST_F(SubplotsTest, EndOfInputAtAReportPauseEndsTheRun)
{
    feed("");
    std::int32_t isub = 41;
    // 41 is refused, and the refusal's pause meets end of input.
    EXPECT_EQ(ending_of([&] { ssubplot(isub, 1); }), 255);
    feed("");
    // Mode 6 is refused with a warning, and mode 7 with no plot open gives an error; both pauses
    // meet end of input.
    EXPECT_EQ(ending_of([] { splotscaling(6); }), 255);
    feed("");
    EXPECT_EQ(ending_of([] { splotscaling(7); }), 255);
}

}  // namespace
