/*
 * Tests the plot's life cycle on the recording device: plinit opens a plot, plend closes it,
 * newpage offers to clear, close-and-reopen or append, and finish_plot_at_run_end_if_open closes
 * quietly at the end of a run. An opening runs the scaling set-up and then the attribute set-up,
 * so the device gets intplinit, then scm2de, then width, size and font. Modes 2 and 3 keep the
 * user maps and attributes, while other modes reset them. Opening an open plot or closing a closed
 * one only warns, and an end of input at any dialogue ends the run with code 255.
 */
#include "plot/plt_lib/plotlife.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gral/text.h"
#include "plot/plt_lib/tests/plot_fixture.h"

namespace {

using transcript::menu_head;

// What every opening prints up to the attribute set-up: the scaling set-up,
// which ends on subplot 1, then the head of the attribute set-up. In update
// mode the attribute setters print nothing more while the plot is open.
std::string opening(bool update)
{
    // The transcript of an opening up to the attribute heading. Update mode keeps the US to CM
    // maps, while reset mode initialises them; both end by selecting subplot 1.
    return menu_head(" @ subroutine splotscaling          v1.1 2020-11-20") +
           lines({
               update ? " UPDATING SUBPLOT SCALING" : " INITIALIZING SUBPLOT SCALING",
               "  1: CM <-> DE updating (plot file open)",
               update ? "  2: US <-> CM untouched (set before)" : "  2: US <-> CM initializing",
               "  3: US <-> DE updating (plot file open)",
           }) +
           menu_head(" @ subroutine ssubplot              v1.4 2019-09-29") + lines({" INITIALISING SUBPLOT =   1"}) +
           menu_head(" @ subroutine splotattributes       v1.0 2020-10-16") +
           lines({update ? " UPDATING PLOT ATTRIBUTESS" : " INITIALIZING PLOT ATTRIBUTESS"});
}

// The opening of plinit in mode 2.
const std::string kOpening = opening(true);

// The device calls of an opening, in order: open, the cm-to-device map, then the three attributes
// the device holds itself.
const std::vector<std::string> kOpeningCalls = {"intplinit", "scm2de", "intslinewidth", "intstextsize",
                                                "intstextfont"};

// The question newpage asks before reading a choice from 0 to 2.
const std::string kNewpageMenu = menu_head(" @ subroutine newpage               v6.1 2016-01-07") + lines({
                                     " IT IS SUGGESTED TO CLEAR THE PLOT",
                                     " You can:",
                                     " clear the window / add a page to the file ..0",
                                     " close the window / file and open a new one .1",
                                     " append to the current window / file ........2",
                                 }) + transcript::kMenuTail;

class PlotLifeTest : public PlotTest {
protected:
    // The default width, size and font make an opening send known values: 0.02 cm × 28.35 gives
    // 0.567.
    PlotLifeTest() { set_default_device_attributes(); }

    // The device calls of an opening in update mode, with what they carry.
    static void expect_opening_calls(std::size_t first, const std::string& name)
    {
        const auto& log = recording::device_log();
        ASSERT_GE(log.size(), first + 5);
        EXPECT_EQ(log[first].name, name);
        // The first call carries the plinit mode, here 2.
        EXPECT_EQ(log[first].number, 2);
        // The open flag is still false while the device is opened and true from the scaling call
        // on.
        EXPECT_FALSE(log[first].plot_open);
        EXPECT_TRUE(log[first + 1].plot_open) << "the plot is open before the scaling set-up";
        EXPECT_FLOAT_EQ(log[first + 2].value, 0.567f);  // 0.02 cm in points
        EXPECT_FLOAT_EQ(log[first + 3].value, 0.5f);
        // Font 1, the default.
        EXPECT_EQ(log[first + 4].number, 1);
    }
};

TEST_F(PlotLifeTest, OpensClosesAndReopens)
{
    // The name is passed as a blank-padded field of 50, and the device receives it with its
    // blanks.
    std::string name = blank_padded("quarnel_plot.ps", 50);
    std::int32_t third = 3;
    // The opening ends on subplot 1 whatever subplot was current before.
    ssubplot(third, 1);

    plinit(name, 2);
    EXPECT_EQ(take_output(), kOpening);
    EXPECT_EQ(operations(), kOpeningCalls);
    expect_opening_calls(0, blank_padded("quarnel_plot.ps", 50));
    EXPECT_TRUE(iocom.lplotopen);
    EXPECT_EQ(plt1blk.isubplot, 1);

    // Emptied so that only plend's own calls are checked.
    recording::clear_device_log();
    plend();
    EXPECT_EQ(take_output(), "");
    EXPECT_EQ(operations(), std::vector<std::string>{"intplend"});
    EXPECT_FALSE(iocom.lplotopen);

    recording::clear_device_log();
    // Reopening after plend prints the same transcript and makes the same calls as the first
    // opening.
    plinit(name, 2);
    EXPECT_EQ(take_output(), kOpening);
    EXPECT_EQ(operations(), kOpeningCalls);
    EXPECT_TRUE(iocom.lplotopen);
}

TEST_F(PlotLifeTest, TheRunEndingFinishesAnOpenPlotOnceAndSilently)
{
    std::string name = blank_padded("quarnel_plot.ps", 50);
    // With no plot open, nothing is sent.
    finish_plot_at_run_end_if_open();
    EXPECT_TRUE(recording::device_log().empty()) << "no plot open: nothing to finish";

    plinit(name, 2);
    take_output();
    recording::clear_device_log();
    finish_plot_at_run_end_if_open();
    // The second call finds the plot closed already and does nothing, so exactly one device call
    // is made.
    finish_plot_at_run_end_if_open();

    EXPECT_EQ(take_output(), "");
    EXPECT_EQ(operations(), std::vector<std::string>{"finish_plot_at_run_end"});
    EXPECT_FALSE(iocom.lplotopen);
}

TEST_F(PlotLifeTest, OpeningAnOpenPlotOnlyWarns)
{
    set_startup_subplots();
    // Opened without plinit, so the next plinit finds the plot open. Subplot 2 is selected to
    // check that the warning leaves the current subplot alone.
    open_plot_quietly();
    std::int32_t second = 2;
    ssubplot(second, 1);
    std::string name = blank_padded("mine.ps", 50);
    // Answers the pause after the warning.
    feed("\n");

    plinit(name, 2);

    EXPECT_EQ(take_output(), transcript::warning_head("  plinit     ") + lines({
                                                                             " Plot file or window is already opened",
                                                                             " ==> appending to current plot file/window",
                                                                         }) + transcript::kWarningTail);
    EXPECT_TRUE(recording::device_log().empty());
    // The name, the current subplot and the open flag are all untouched.
    EXPECT_EQ(name, blank_padded("mine.ps", 50));
    EXPECT_EQ(plt1blk.isubplot, 2);
    EXPECT_TRUE(iocom.lplotopen);
}

TEST_F(PlotLifeTest, ClosingAClosedPlotOnlyWarns)
{
    std::string name = blank_padded("quarnel_plot.ps", 50);
    plinit(name, 2);
    plend();
    take_output();
    recording::clear_device_log();
    // Answers the pause after the warning that the plot is already closed.
    feed("\n");

    plend();

    EXPECT_EQ(take_output(), transcript::warning_head("  plend      ") +
                                 lines({" The plot window or file is already closed"}) + transcript::kWarningTail);
    EXPECT_TRUE(recording::device_log().empty());
    EXPECT_FALSE(iocom.lplotopen);
}

TEST_F(PlotLifeTest, UpdateModesKeepTheMapsAndAttributes)
{
    for (std::int32_t mode : {2, 3}) {
        SCOPED_TRACE(mode);
        // Reset each round, or the second plinit would only warn.
        iocom.lplotopen = false;
        set_startup_subplots();
        plt2blk.linewidth = 0.1f;
        std::string name = blank_padded("a.ps", 50);
        plinit(name, mode);
        take_output();

        std::int32_t third = 3;
        ssubplot(third, 1);
        float x = 1.0f, y = 0.0f;
        us2de(&x, &y, &x, &y, 1);
        // Subplot 3's map survives the opening: x = (10.5 + 7) × 28.35 = 496.125 and y = 12 ×
        // 28.35 = 340.2.
        EXPECT_NEAR(x, 496.125f, 1e-3);  // (10.5 + 7) cm
        EXPECT_NEAR(y, 340.2f, 1e-3);
        // The stored width 0.1 cm is sent as 0.1 × 28.35 = 2.835, not reset to the default.
        EXPECT_FLOAT_EQ(call(2).value, 2.835f);
        recording::clear_device_log();
    }
}

// Every mode but 2 and 3 opens in reset mode; the device still gets the
// mode itself.
TEST_F(PlotLifeTest, OtherModesResetTheMapsAndAttributes)
{
    // Modes 1, 0, 4 and 7 are all treated as reset mode here.
    for (std::int32_t mode : {1, 0, 4, 7}) {
        SCOPED_TRACE(mode);
        iocom.lplotopen = false;
        set_startup_subplots();
        plt2blk.linewidth = 0.1f;
        plt2blk.symboltype = 7;
        recording::clear_device_log();
        std::string name = blank_padded("a.ps", 50);

        plinit(name, mode);

        const std::string opened = opening(false);
        // Only the prefix is compared, because reset mode prints the setters' initialising lines
        // after it.
        EXPECT_EQ(take_output().substr(0, opened.size()), opened);
        EXPECT_EQ(operations(), kOpeningCalls);
        // The device still receives the mode as given, even though it is treated as a reset.
        EXPECT_EQ(call(0).number, mode);
        EXPECT_EQ(plt1blk.isubplot, 1);
        for (std::int32_t k = 0; k < nsubplots; ++k) {
            // A reset map puts the user origin at (10, 10) cm with unit scale. At 28.35 units per
            // cm that origin lies at 283.5 device units.
            EXPECT_EQ(plt1blk.us0tocm[k][0], 10.0f);
            EXPECT_EQ(plt1blk.us0tocm[k][1], 10.0f);
            EXPECT_EQ(plt1blk.ustocm[k][0][0], 1.0f);
            EXPECT_EQ(plt1blk.ustocm[k][1][1], 1.0f);
            EXPECT_EQ(plt1blk.us0tode[k][0], 283.5f) << "subplot " << k + 1;
        }
        // The attributes go back to their defaults, so the width sent is 0.02 × 28.35 = 0.567.
        EXPECT_EQ(plt2blk.linewidth, 0.02f);
        EXPECT_EQ(plt2blk.symboltype, 1);
        EXPECT_FLOAT_EQ(call(2).value, 0.567f);
    }
}

// One row per answer to the new-page menu: what the user types (the pause of
// a refused answer included), the lines after the menu, the device calls.
struct newpage_case {
    const char* reason;
    std::string input;
    std::string expected;
    std::vector<std::string> calls;
};

TEST_F(PlotLifeTest, NewpageActsOnceOnTheChoice)
{
    // The prompt for the choice: range 0 to 2, default 0.
    const std::string ask = transcript::kDots + lines({" Enter your choice", " inside  [0,2]",
                                                       " or return for default value", " Default =            0"});
    const std::string refused_head = transcript::error_head("  inintegvind");
    const std::string refused_tail = lines({" outside [0,2]"}) + transcript::kErrorTail;
    // The echoed answer followed by the closing dots.
    auto answered = [](const char* line) { return lines({line}) + transcript::kDots; };
    const std::vector<newpage_case> cases = {
        {"an empty answer takes 0", "\n", ask + answered(" New value =             0"), {"intnewpage"}},
        {"0: a new page", "0\n", ask + answered(" New value =             0"), {"intnewpage"}},
        {"2: nothing", "2\n", ask + answered(" New value =             2"), {}},
        {"3 is asked again", "3\n\n2\n",
         ask + refused_head + lines({" your choice =            3"}) + refused_tail + ask +
             answered(" New value =             2"),
         {}},
        {"-1 is asked again", "-1\n\n0\n",
         ask + refused_head + lines({" your choice =           -1"}) + refused_tail + ask +
             answered(" New value =             0"),
         {"intnewpage"}},
        {"1: close, then open Next_plot in update mode", "1\n",
         ask + answered(" New value =             1") + kOpening,
         {"intplend", "intplinit", "scm2de", "intslinewidth", "intstextsize", "intstextfont"}},
    };
    for (const newpage_case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case ends with the plot open, so the flag is cleared to let plinit open it afresh.
        iocom.lplotopen = false;
        std::string name = blank_padded("quarnel_plot.ps", 50);
        plinit(name, 2);
        take_output();
        recording::clear_device_log();
        feed(c.input);

        newpage();

        EXPECT_EQ(take_output(), kNewpageMenu + c.expected);
        EXPECT_EQ(operations(), c.calls);
        EXPECT_TRUE(iocom.lplotopen);
        // Choice 1 uses its own name, so the caller's name stays as it was.
        EXPECT_EQ(name, blank_padded("quarnel_plot.ps", 50));
    }
    // The log still holds the last case, choice 1: intplend at index 0, then the opening from
    // index 1 under the padded name Next_plot.
    expect_opening_calls(1, blank_padded("Next_plot", 50));
}

TEST_F(PlotLifeTest, EndOfInputAtAnyDialogueEndsTheRun)
{
    std::string name = blank_padded("quarnel_plot.ps", 50);
    plinit(name, 2);

    // An empty queue means the first read meets end of input, which ends the run with code 255.
    feed("");
    EXPECT_EQ(ending_of([&] { plinit(name, 2); }), 255) << "at the pause of the open-plot warning";
    feed("");
    EXPECT_EQ(ending_of([] { newpage(); }), 255) << "at the choice";

    // Closed so that the next plend reaches its warning's pause.
    plend();
    feed("");
    EXPECT_EQ(ending_of([] { plend(); }), 255) << "at the pause of the closed-plot warning";
}

}  // namespace
