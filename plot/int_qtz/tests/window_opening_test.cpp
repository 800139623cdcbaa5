// Opening, new page and closing of the plot window: the settings dialogue
// and the console reports byte for byte, the settings file, the window on an
// X server of the test's own with a screen of 1440 by 900 pixels.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gral/text.h"
#include "plot/device.h"
#include "plot/int_qtz/tests/window_fixture.h"
#include "plot/int_qtz/tests/xvfb_server.h"
#include "plot/int_qtz/window_device.h"
#include "tests/support/transcripts.h"

namespace {

using transcript::kMenuTail;
using transcript::menu_head;

// The frame line that opens and closes each block of the console report; expected transcripts are
// built by joining such pieces, so a single byte out of place fails the comparison.
const std::string kRule = " -------------------------------------------\n";
// Copied into a std::string so it can be passed to read_file and write_file and handed to
// std::filesystem.
const std::string kSettingsFile(qzdevice::kSettingsFile);

// One X server serves the whole suite. Each test gets its own probe connection, separate from the
// device's, through which it inspects the window the device made.
class WindowOpeningTest : public WindowDeviceTest {
protected:
    // The 1440 by 900 screen is what gives the "Full screen" row of every bounds table and the
    // usable area that all the window bounds below are cut from.
    static void SetUpTestSuite() { server_ = new xvfb_server(1440, 900); }
    static void TearDownTestSuite()
    {
        // The device's own display connection is dropped before the server it talks to is deleted.
        qz::disconnect();
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override
    {
        END_TEST_UNLESS_STARTED(*server_);
        // The probe is what window_title, mapped_windows and window_size_limits read through. A
        // null probe stops the test here, before any call could use it.
        probe_ = open_probe();
        ASSERT_NE(probe_, nullptr);
    }

    ~WindowOpeningTest() override
    {
        // A window a test left open goes the way it goes at the end of a run.
        finish_plot_at_run_end();
        close_probe(probe_);
    }

    // Reads the title of the device's window, view.winport, as the server holds it.
    std::string window_title() const { return ::window_title(probe_, view.winport); }
    int mapped_windows() const { return ::mapped_windows(probe_); }

    // Static so one server outlives every test of the suite; SetUpTestSuite and TearDownTestSuite
    // alone create and delete it.
    static inline xvfb_server* server_ = nullptr;
    Display* probe_ = nullptr;
};

const std::string kOpeningHead = menu_head(" @ subroutine intplinit             v6.2 2019-01-28");

// Builds the "Default Settings" block: heading, rule, the page setup line, the aliasing line and a
// closing rule. The callers pass label lines already padded with blanks to the width the device
// prints.
std::string summary(const std::string& label_line, const std::string& aliasing_line)
{
    return lines({"              Default Settings:"}) + kRule + label_line + "\n" + aliasing_line + "\n" + kRule;
}

// Both the default and the echoed answer are "Yes": an empty reply or "y" alike keep the defaults.
const std::string kKeepDefaults = transcript::yes_no("Use default settings", "Yes", "Yes");
// Printed only when the settings file was actually written; the test with a directory in the
// file's place checks that it is absent.
const std::string kRewritten = kRule + lines({" wenda1_ini_u.txt updated or created"}) + kRule;
const std::string kOpeningWindow = kRule + lines({" OPENING QUARTZ WINDOW"});

// The bounds table: the requested content and the window the X server gave,
// which without a window manager is the requested content with a title bar
// of no height.
std::string bounds_table(const std::string& columns, const std::string& title_bar_columns)
{
    // Columns in the table read Top, Bottom, Left, Right. For example, "|  44 | 856 | 822 |1396 |"
    // is a content 1396-822 = 574 wide and 856-44 = 812 tall. A title bar row with top equal to
    // bottom (44 and 44) has no height.
    const std::string separator = " |-------------------------------------------------|\n";
    return lines({" ---------------------------------------------------",
                  " |                                Bounds in pixels:|"}) +
           separator + lines({" |                   Domain|  Top|Botto| Left|Right|"}) + separator +
           lines({" |              Full screen|   0 | 900 |   0 |1440 |"}) + separator +
           " | Requested Window content" + columns + "\n" + separator + " |  Obtained Window content" + columns +
           "\n" + separator + " |     Obtained Window Port" + columns + "\n" + separator +
           " |     Obtained Full Window" + columns + "\n" + separator + " |Obtained Window Title Bar" +
           title_bar_columns + "\n" + lines({" ---------------------------------------------------"});
}

// Every successful opening ends with these two lines, the "Starting QZ context" block and the menu
// tail.
const std::string kOpeningTail = lines({
                                     " Obtained Window Content: Collapsed => 0 ?    ",
                                     " Obtained Window Port   : Collapsed => not 0 ?",
                                 }) +
                                 kRule + lines({" Starting QZ context"}) + kMenuTail;

// Padded to the printed width, since the expected output is compared byte for byte.
const std::string kFitPortrait = " Page setup = Fit Portrait A4                    ";

// With no settings file, the first empty line keeps the defaults and the second takes the default
// window name. Mode 2 is the one that asks for a name, and the blank reply shows up as ichar = 32.
TEST_F(WindowOpeningTest, WithoutSettingsFileKeepsTheDefaultsWritesTheFileAndOpensTheWindow)
{
    feed("\n\n");
    std::string name = blank_padded("quarnel_plot.ps", 50);
    intplinit(name, 2);
    EXPECT_EQ(take_output(), kOpeningHead + summary(kFitPortrait, " Aliasing on") + kKeepDefaults + kRewritten +
                                 kOpeningWindow +
                                 lines({
                                     " ..........................................",
                                     " Enter plot window name",
                                     " or return for default value",
                                     " Default = QZ Fit A4P",
                                     " ichar =  32 => use default value",
                                     " New value = QZ Fit A4P                         ",
                                     " ..........................................",
                                 }) +
                                 bounds_table("|  44 | 856 | 822 |1396 |", "|  44 |  44 | 822 |1396 |") +
                                 kOpeningTail);
    // The written file holds page setup 1 and aliasing 1 in columns 2 and 4, then a line of four
    // blanks.
    EXPECT_EQ(read_file(kSettingsFile), " 1 1\n    \n");
    EXPECT_EQ(name, blank_padded("quarnel_plot.ps", 50)) << "the device leaves the name alone";
    EXPECT_EQ(window_title(), "QZ Fit A4P");
    EXPECT_EQ(mapped_windows(), 1);
    // The chosen setup is also left in the global windevsize record for the rest of the plot.
    EXPECT_EQ(windevsize.pagesetup, 1);
}

// A good settings file written beforehand means opening asks only the yes/no question, so one
// empty line suffices. The opening transcript is then discarded.
TEST_F(WindowOpeningTest, NewPageReportsThePortAndClosingWaitsForOneLine)
{
    write_file(kSettingsFile, " 1 1\n   \n");
    feed("\n");
    std::string name(50, ' ');
    intplinit(name, 1);
    take_output();

    // The Quartz rectangle is the port turned into page coordinates with its origin at the bottom:
    // height 856-44 = 812 as top, width 1396-822 = 574 as right.
    intnewpage();
    EXPECT_EQ(take_output(), menu_head(" @ subroutine intnewpage            v6.0 17-03-2009") +
                                 lines({
                                     " -------------------------------------------",
                                     " |           Domain|  Top|Botto| Left|Right|",
                                     " |      Window Port|  44 | 856 | 822 |1396 |",
                                     " | Quartz rectangle| 812 |   0 |   0 | 574 |",
                                     " -------------------------------------------",
                                 }) +
                                 kMenuTail);

    // Any line answers the closing question; the echo shows only its first character, "a".
    feed("anything at all\n");
    intplend();
    EXPECT_EQ(take_output(), menu_head(" @ subroutine intplend              v6.0 17-03-2009") +
                                 lines({
                                     " Ready to close the Quartz plot window",
                                     " ..........................................",
                                     " Enter CR = Return to dispose of the plot",
                                     " New value = a",
                                     " ..........................................",
                                     " Ending QZ context",
                                     " The plot window is closed",
                                 }) +
                                 kMenuTail);
    // After closing, no window is mapped and the drawing context is cleared.
    EXPECT_EQ(mapped_windows(), 0);
    EXPECT_EQ(view.cgcontext, nullptr);
}

// One page setup case: the settings file's content, the expected summary lines and bounds columns,
// the window title, and the fixed content size the window must report.
struct setup_case {
    const char* file;
    const char* label_line;
    const char* aliasing_line;
    const char* columns;
    const char* title_bar_columns;
    const char* title;
    int width;  // of the content, which the window manager is asked to keep
    int height;
};

// The page setup digits 0 to 4, each with an aliasing digit. An aliasing digit 5 prints as
// "Aliasing off" yet keeps the file as written. For setup 4, the content is 1396-344 = 1052 wide
// and 856-112 = 744 tall.
TEST_F(WindowOpeningTest, EachPageSetupOfTheFileSizesTheWindow)
{
    const std::vector<setup_case> cases = {
        {" 0 1\n", " Page setup = Fit Portrait A4 + Full screen      ", " Aliasing on", "|  44 | 856 |   0 |1396 |",
         "|  44 |  44 |   0 |1396 |", "QZ Fit A4P + Full width", 1396, 812},
        {" 1 0\n", kFitPortrait.c_str(), " Aliasing off", "|  44 | 856 | 822 |1396 |", "|  44 |  44 | 822 |1396 |",
         "QZ Fit A4P", 574, 812},
        {" 2 1\n", " Page setup = Fit Landscape A4                   ", " Aliasing on", "|  44 | 856 | 248 |1396 |",
         "|  44 |  44 | 248 |1396 |", "QZ Fit A4L", 1148, 812},
        {" 3 0\n", " Page setup = 100% Portrait A4                   ", " Aliasing off", "|  44 | 856 | 652 |1396 |",
         "|  44 |  44 | 652 |1396 |", "QZ 100% A4P", 744, 812},
        {" 4 5\n", " Page setup = 100% Landscape A4                  ", " Aliasing off", "| 112 | 856 | 344 |1396 |",
         "| 112 | 112 | 344 |1396 |", "QZ 100% A4L", 1052, 744},
    };
    for (const setup_case& c : cases) {
        SCOPED_TRACE(c.file);
        write_file(kSettingsFile, c.file);
        // "y" accepts the settings read from the file, so nothing is rewritten.
        feed("y\n");
        std::string name(50, ' ');
        // Mode 1 asks no window name: the title is the setup's own.
        intplinit(name, 1);
        EXPECT_EQ(take_output(), kOpeningHead + summary(c.label_line, c.aliasing_line) + kKeepDefaults +
                                     kOpeningWindow + bounds_table(c.columns, c.title_bar_columns) + kOpeningTail);
        EXPECT_EQ(read_file(kSettingsFile), c.file) << "a good file is kept as it is";
        EXPECT_EQ(window_title(), c.title);
        // A window resized by hand would show only part of the page, or keep
        // part of the last one after a new page.
        const size_limits limits = window_size_limits(probe_, view.winport);
        EXPECT_EQ(limits.min_width, c.width);
        EXPECT_EQ(limits.max_width, c.width);
        EXPECT_EQ(limits.min_height, c.height);
        EXPECT_EQ(limits.max_height, c.height);
        // Disposing of the window each round lets the next case open a fresh one, with only one
        // window mapped at a time.
        finish_plot_at_run_end();
        EXPECT_EQ(take_output(), "") << "the end of a run disposes of the window silently";
        EXPECT_EQ(mapped_windows(), 0);
    }
}

// An empty file, a page setup digit above 4, or a letter all fall back to setup 1 with aliasing
// on. The file is then rewritten with those defaults. Mode 3, like mode 1, asks no window name.
TEST_F(WindowOpeningTest, ABadSettingsFileGivesTheDefaultsAndIsWrittenAnew)
{
    for (const char* content : {"", " 5 0\n", " 9 1\n", " x 0\n"}) {
        SCOPED_TRACE(content);
        write_file(kSettingsFile, content);
        feed("\n");
        std::string name(50, ' ');
        intplinit(name, 3);
        EXPECT_EQ(take_output(), kOpeningHead + summary(kFitPortrait, " Aliasing on") + kKeepDefaults + kRewritten +
                                     kOpeningWindow +
                                     bounds_table("|  44 | 856 | 822 |1396 |", "|  44 |  44 | 822 |1396 |") +
                                     kOpeningTail);
        EXPECT_EQ(read_file(kSettingsFile), " 1 1\n    \n");
        // Needed so the next content opens its own window.
        finish_plot_at_run_end();
    }
}

// The edit dialogue shown when the defaults are refused, listing the page setup commands 0 to 4.
const std::string kEditDialogue =
    kRule + lines({"        Updating Default Settings:", "          N.B. 100% scale is for",
                   "           90 dpi or 0.28 pitch"}) +
    kRule +
    lines({" Page set up .................Command", " Fit  Portrait  A4 + Full screen...0",
           " Fit  Portrait  A4 ................1", " Fit  Landscape A4.................2",
           " 100% Portrait  A4.................3", " 100% Landscape A4.................4"}) +
    kRule;

// The replies, in order: "n" refuses the defaults, 4 picks 100% Landscape A4, 0 turns aliasing
// off, and the last line names the window. Mode -2 asks for a name as mode 2 does.
TEST_F(WindowOpeningTest, ChangedSettingsAreWrittenAndTheTypedNameBecomesTheTitle)
{
    write_file(kSettingsFile, " 1 1\n   \n");
    feed("n\n4\n0\nStrikes of the east block   \n");
    std::string name(50, ' ');
    intplinit(name, -2);
    EXPECT_EQ(take_output(),
              kOpeningHead + summary(kFitPortrait, " Aliasing on") +
                  transcript::yes_no("Use default settings", "Yes", "No ") + kEditDialogue +
                  lines({
                      " ..........................................",
                      " Enter page setup command",
                      " inside  [0,4]",
                      " or return for default value",
                      " Default =            1",
                      " New value =             4",
                      " ..........................................",
                  }) +
                  kRule +
                  lines({
                      " Aliasing set up .............Command",
                      " Off ..............................0",
                      " On ...............................1",
                  }) +
                  kRule +
                  lines({
                      " ..........................................",
                      " Enter aliasing set up",
                      " inside  [0,1]",
                      " or return for default value",
                      " Default =            1",
                      " New value =             0",
                      " ..........................................",
                  }) +
                  kRewritten + kOpeningWindow +
                  lines({
                      " ..........................................",
                      " Enter plot window name",
                      " or return for default value",
                      " Default = QZ 100% A4L",
                      " New value = Strikes of the east block          ",
                      " ..........................................",
                  }) +
                  bounds_table("| 112 | 856 | 344 |1396 |", "| 112 | 112 | 344 |1396 |") + kOpeningTail);
    // The edited values reach the file in the same two-line layout as the defaults.
    EXPECT_EQ(read_file(kSettingsFile), " 4 0\n    \n");
    // The trailing blanks of the typed name do not reach the window title.
    EXPECT_EQ(window_title(), "Strikes of the east block");
}

// A directory where the settings file should be makes writing fail. The reply "0" to the yes/no
// question leads into the edit dialogue, which then takes page setup 3 and aliasing 1.
TEST_F(WindowOpeningTest, ASettingsFileThatCannotBeWrittenWarnsAndTheSettingsHoldForThisPlot)
{
    std::filesystem::create_directory(kSettingsFile);
    feed("0\n3\n1\n");
    std::string name(50, ' ');
    intplinit(name, 1);
    const std::string output = take_output();
    // The warning follows the last dots line of the dialogue directly, with no rule, and comes
    // right before the window opens.
    EXPECT_NE(output.find(transcript::kDots +
                          lines({" WARNING: wenda1_ini_u.txt could not be written; these settings serve this plot only"}) +
                          kOpeningWindow),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("updated or created"), std::string::npos) << output;
    // Setup 3 on this screen: 744 wide (1396-652) and 812 tall, so the unwritten choice still
    // sized the window.
    EXPECT_NE(output.find(" | Requested Window content|  44 | 856 | 652 |1396 |\n"), std::string::npos) << output;
    EXPECT_EQ(window_title(), "QZ 100% A4P");
    EXPECT_EQ(windevsize.pagesetup, 3);
}

// An empty feed gives no line at the closing question. The run ends with status 255 and the window
// stays mapped until the end-of-run disposal.
TEST_F(WindowOpeningTest, TheEndOfInputAtTheClosingQuestionEndsTheRunAndTheWindowGoesAtTheEnd)
{
    write_file(kSettingsFile, " 1 1\n   \n");
    feed("\n");
    std::string name(50, ' ');
    intplinit(name, 1);
    take_output();
    feed("");
    EXPECT_EQ(ending_of([] { intplend(); }), 255);
    EXPECT_EQ(mapped_windows(), 1);
    finish_plot_at_run_end();
    EXPECT_EQ(mapped_windows(), 0);
}

using WindowWithoutDisplayTest = WindowDeviceTest;

// No X server is started here. DISPLAY is unset, empty, or names a display that cannot be opened,
// and each case must stop the run before any question is asked.
TEST_F(WindowWithoutDisplayTest, OpeningSaysSoInOneLineAndEndsTheRunWithStatus255)
{
    const char* before = std::getenv("DISPLAY");
    // Copied because the pointer getenv returns need not survive the setenv and unsetenv calls
    // below.
    const std::string kept = before == nullptr ? "" : before;
    // The cast makes the braced list one of const char*, so the unset case can sit beside the two
    // strings.
    for (const char* display : {static_cast<const char*>(nullptr), "", ":4711"}) {
        SCOPED_TRACE(display == nullptr ? "unset" : display);
        if (display == nullptr) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", display, 1);
        }
        feed("\n\n\n");
        std::string name(50, ' ');
        EXPECT_EQ(ending_of([&] { intplinit(name, 2); }), 255);
        // Unset and empty DISPLAY give the same reason; only a named display is quoted in the
        // message.
        const std::string why = display == nullptr || *display == '\0'
                                    ? "DISPLAY is not set"
                                    : "the display \"" + std::string(display) + "\" cannot be opened";
        EXPECT_EQ(take_output(), " ===> NO X DISPLAY FOR THE PLOT WINDOW (" + why + "): STOPPING EXECUTION\n");
        EXPECT_FALSE(std::filesystem::exists(kSettingsFile)) << "nothing was asked or written";
        EXPECT_EQ(view.winref, nullptr);
        finish_plot_at_run_end();
    }
    if (before != nullptr) setenv("DISPLAY", kept.c_str(), 1);
}

}  // namespace
