/*
 * Tests splotattributes, the plot-attribute set-up, one mode at a time, on the console transcript
 * it prints, the values it leaves in plt2blk and the calls it sends to the device. Mode 5 stores
 * every default, mode 7 re-sends the stored values, and modes 1, 3 and 9 do nothing. Even modes
 * open a menu whose codes run one setter each, and mode 4 walks every setter from its default
 * before the menu. Input is queued with feed, output is read back with take_output, and device
 * traffic is read through sent() and recording::device_log(). The last test checks that slinestyle
 * ignores its arguments.
 */
#include "plot/plt_lib/plot_attributes.h"

#include <string>
#include <vector>

#include "plot/plt_lib/line_fill_setters.h"
#include "plot/plt_lib/tests/attribute_fixture.h"

namespace {

// Adds nothing to AttributeTest; it only gives these tests their own suite name.
class PlotAttributesTest : public AttributeTest {};

// The heading splotattributes prints first in every mode that prints at all; kStartUp, the update
// transcript and kMenu all start with it.
const std::string kHead = menu_head(" @ subroutine splotattributes       v1.0 2020-10-16");

// The full transcript of mode 5, with each setter's heading and initialising line in the order
// splotattributes runs them. It is the same order as the heads of mode 4 further down. Comparisons
// are whole-string, so every character and trailing blank must match.
const std::string kStartUp =
    kHead + lines({" INITIALIZING PLOT ATTRIBUTESS"}) +
    menu_head(" @ subroutine scolortable           v1.6 2020-10-14") +
    lines({" INITIALIZING COLOR TABLE WITH 19 COLORS", " 0/1         : BKG,WHITE / FRG,BLACK",
           " 2/3/4/5/6/7 : R/G/B/C/M/Y", " 8/9/10/11/12: GREY 20/30/40/50/70 %",
           " 13/14/15    : Orange/C Green/S Green", " 16/17/18    : Azure/Violet/Pink"}) +
    menu_head(" @ subroutine slinecolor            v3.0 2020-10-12") + lines({" INITIALISING LINE COLOR TO: Black   "}) +
    menu_head(" @ subroutine stextalign            v3.0 2020-10-12") +
    lines({" INITIALISING TEXT ALIGNMENT TO: -1", " =====> left-bottom trimmed"}) +
    menu_head(" @ subroutine stextangle            v3.0 2020-10-12") + lines({" INITIALISING TEXT ANGLE TO: 0.0"}) +
    menu_head(" @ subroutine stextcolor            v2.5 2020-10-12") + lines({" INITIALISING TEXT COLOR TO: Black   "}) +
    menu_head(" @ subroutine sfillcolor            v3.0 2020-10-16") + lines({" INITIALISING FILL COLOR TO: Grey20  "}) +
    menu_head(" @ subroutine sfillstyle            v4.0 2020-10-12") + lines({" INITIALISING FILL STYLE TO: filled"}) +
    menu_head(" @ subroutine ssymbolsize           v3.0 2020-10-14") +
    lines({" INITIALISING SYMBOL SIZE (cm) =    0.400"}) +
    menu_head(" @ subroutine ssymboltype           v2.6 2019-10-04") + lines({" INITIALISING SYMBOL TYPE =    1"}) +
    menu_head(" @ subroutine slinewidth            v7.0 2020-10-11") +
    lines({" INITIALISING LINE THICKNESS TO:    0.020 cm"}) +
    menu_head(" @ subroutine stextsize             v8.0 2020-10-12") + lines({" INITIALISING TEXT SIZE TO:    0.500 cm"}) +
    menu_head(" @ subroutine stextfont             v4.0 2020-10-13") +
    lines({" INITIALISING TEXT FONT TO: 1 = Helvetica"});

TEST_F(PlotAttributesTest, StartUpStoresEveryDefaultAndSendsNothing)
{
    // Clearing both blocks first means every value checked below was written by splotattributes
    // itself and not left over from the fixture.
    plt2blk = plt2blk_record{};
    pltcharblk = pltcharblk_record{};
    splotattributes(5);
    EXPECT_EQ(take_output(), kStartUp);
    // With no plot open the defaults are only stored, even the width, size and font that an open
    // plot is sent.
    EXPECT_TRUE(recording::device_log().empty());

    EXPECT_EQ(plt2blk.linewidth, 0.02f);
    EXPECT_EQ(plt2blk.textsize, 0.5f);
    EXPECT_EQ(plt2blk.textangle, 0.0f);
    EXPECT_EQ(plt2blk.symbolsize, 0.4f);
    // The colour table lists 19 colours, indexed 0 to 18, so the highest index is 18.
    EXPECT_EQ(plt2blk.colornb, 18);
    EXPECT_EQ(plt2blk.curcolor, 0);
    EXPECT_TRUE(plt2blk.colorplot);
    EXPECT_EQ(plt2blk.linecolor, 1);
    EXPECT_EQ(plt2blk.fillstyle, 1);
    EXPECT_EQ(plt2blk.fillcolor, 8);
    EXPECT_EQ(plt2blk.textalign, -1);
    EXPECT_EQ(plt2blk.textfont, 1);
    EXPECT_EQ(plt2blk.textcolor, 1);
    EXPECT_EQ(plt2blk.symboltype, 1);
}

// With a plot open, mode 5 prints the same transcript and then sends the three attributes the
// device holds itself, in the order width, size, font.
TEST_F(PlotAttributesTest, ResetWithAPlotOpenSendsWidthSizeAndFontLast)
{
    open_plot();
    splotattributes(5);
    EXPECT_EQ(take_output(), kStartUp);
    // The width's text is ten times the stored centimetres (0.02 gives 0.20000), while size and
    // font appear as stored.
    EXPECT_EQ(sent(), (std::vector<std::string>{"intslinewidth   0.20000", "intstextsize   0.50000",
                                                "intstextfont   1"}));
}

// Mode 7 sends what is stored, not the defaults: 0.3 cm of width becomes 3.00000, and size 0.7 and
// font 6 go out unchanged.
TEST_F(PlotAttributesTest, PlotOpenReSendsTheStoredWidthSizeAndFont)
{
    plt2blk.linewidth = 0.3f;
    plt2blk.textsize = 0.7f;
    plt2blk.textfont = 6;
    open_plot();
    splotattributes(7);
    // In update mode only the heading and the UPDATING line are printed; the setters add nothing
    // while the plot is open.
    EXPECT_EQ(take_output(), kHead + lines({" UPDATING PLOT ATTRIBUTESS"}));
    EXPECT_EQ(sent(), (std::vector<std::string>{"intslinewidth   3.00000", "intstextsize   0.70000",
                                                "intstextfont   6"}));
    // Each call reaches the device while the plot is flagged open.
    for (const recording::device_call& call : recording::device_log()) EXPECT_TRUE(call.plot_open);
}

TEST_F(PlotAttributesTest, ModesThatDoNothingOrOnlyWarn)
{
    struct row {
        std::int32_t inter;
        std::string input;
        std::string output;
    };
    // Mode 7 without an open plot reports an error and waits at a pause, which the "\n" answers;
    // the other rows read no input.
    const row rows[] = {
        {1, "", ""},
        {3, "", ""},
        {9, "", ""},
        {7, "\n",
         error_head("splotattribut") +
             lines({" TRYING TO PROPAGATE PLOT ATTRIBUTES", "  WITH CLOSED PLOT FILE", " ===> NO ACTION"}) + kErrorTail},
    };
    // A width no default equals, so any reset would show in the check below.
    plt2blk.linewidth = 0.3f;
    for (const row& r : rows) {
        SCOPED_TRACE(r.inter);
        feed(r.input);
        splotattributes(r.inter);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_TRUE(recording::device_log().empty());
        EXPECT_EQ(plt2blk.linewidth, 0.3f);
    }
}

// The menu transcript, with the numbers the user types as codes. "1 T" against "currently stored"
// marks the stored values as the source for the setters.
const std::string kMenu = kHead + lines({
                                      kDashes,
                                      "          SETTING PLOT ATTRIBUTES",
                                      kDashes,
                                      " GET SETTINGS",
                                      "  from currently stored..... 1 T",
                                      "  from initialisation....... 1 F",
                                      kDashes,
                                      " LINE ATTRIBUTES:",
                                      "  thickness ................10",
                                      "  style ....................11",
                                      "  color ....................12",
                                      " POLYGON FILL ATTRIBUTES:",
                                      "  interior style ...........20",
                                      "  interior color ...........21",
                                      " TEXT ATTRIBUTES:",
                                      "  font .....................30",
                                      "  size .....................31",
                                      "  justification ............32",
                                      "  angle ....................33",
                                      "  color ....................34",
                                      " SYMBOL ATTRIBUTES:",
                                      "  type .....................40",
                                      "  size .....................41",
                                      " COLOR:",
                                      "  color table ..............50",
                                      kDashes,
                                      " EXIT THIS SET UP  .........99",
                                  }) +
                           kMenuTail;

TEST_F(PlotAttributesTest, EvenModesOpenTheMenuOnly)
{
    // Zero, negative and positive even modes all show the menu. The empty answer takes the default
    // choice 99, which leaves at once.
    for (std::int32_t inter : {6, 8, -2, 0, 2}) {
        SCOPED_TRACE(inter);
        feed("\n");
        splotattributes(inter);
        EXPECT_EQ(take_output(), kMenu + choice_prompt("           99"));
    }
    // With less output only the heading and the question.
    iocom.lwito[1] = false;
    feed("\n");
    splotattributes(2);
    EXPECT_EQ(take_output(), kHead + lines({" Enter your choice", " New value =            99"}));
}

// Answering no at code 1 switches the source to the initial values. The line width setter then
// starts from 0.02 instead of the stored 0.3, and its empty answer keeps 0.02, which is stored
// and, with the plot open, sent.
TEST_F(PlotAttributesTest, MenuStartsAttributesFromTheirDefaultsAfterNo)
{
    plt2blk.linewidth = 0.3f;
    open_plot();
    // No at code 1, then the line width menu on the default, answered
    // empty; 11 does nothing; 99 leaves.
    feed(lines({"1", "n", "10", "", "11", ""}));
    // ending_of gives nullopt when the call returns normally; an end of input would give an exit
    // code instead.
    EXPECT_EQ(ending_of([] { splotattributes(2); }), std::nullopt);
    // The menu after "no": the GET SETTINGS marks are swapped to F and T, and the rest is cut from
    // kMenu starting at the dashes before LINE ATTRIBUTES.
    const std::string menu_after_no = kHead + lines({
                                                  kDashes,
                                                  "          SETTING PLOT ATTRIBUTES",
                                                  kDashes,
                                                  " GET SETTINGS",
                                                  "  from currently stored..... 1 F",
                                                  "  from initialisation....... 1 T",
                                              }) +
                                      kMenu.substr(kMenu.find(kDashes + "\n LINE ATTRIBUTES:"));
    // After each code the main menu is printed again, so the transcript runs menu, choice,
    // sub-dialogue, menu. Code 11 prints nothing of its own.
    EXPECT_EQ(take_output(),
              kMenu + choice_prompt("            1") +
                  transcript::yes_no("whether to use current(1) or initial(0) parameters", "Yes", "No ") +
                  menu_after_no + choice_prompt("           10") +
                  menu_head(" @ subroutine slinewidth            v7.0 2020-10-11") +
                  lines({kDashes, "           LINE THICKNESS", kDashes, " present value in cm .......     0.020"}) +
                  kMenuTail +
                  prompt({" Enter line thickness in cm", " inside  [      0.0,1000.00]", " or return for default value",
                          " Default =              0.2E-01", " New value =  0.200000E-01"}) +
                  menu_after_no + choice_prompt("           11") + menu_after_no + choice_prompt("           99"));
    EXPECT_EQ(plt2blk.linewidth, 0.02f);
    // Only slinewidth ran, so only the width is sent, and only once.
    EXPECT_EQ(sent(), std::vector<std::string>{"intslinewidth   0.20000"});
}

// The routines whose menu heads a transcript shows, in order.
std::vector<std::string> heads_in(const std::string& output)
{
    // Collects the routine name after each " @ subroutine" mark in the order the marks appear.
    std::vector<std::string> heads;
    // Searching again from at + 1 steps past the current mark, so each mark is counted once.
    for (std::size_t at = output.find(" @ subroutine"); at != std::string::npos;
         at = output.find(" @ subroutine", at + 1)) {
        // The mark is 13 characters long and one blank follows it, so the name starts 14
        // characters after the match and ends at the next blank.
        heads.push_back(output.substr(at + 14, output.find(' ', at + 14) - at - 14));
    }
    return heads;
}

// Each menu code runs its setter once and the menu returns. Codes 11 and 77 only show the menu
// again, so they yield two heads and no setter head.
TEST_F(PlotAttributesTest, EachMenuCodeOpensItsSetterOnTheStoredValue)
{
    struct row {
        std::int32_t code;
        std::vector<std::string> heads;
    };
    const row rows[] = {
        {10, {"splotattributes", "slinewidth", "splotattributes"}},
        {11, {"splotattributes", "splotattributes"}},
        {12, {"splotattributes", "slinecolor", "splotattributes"}},
        {20, {"splotattributes", "sfillstyle", "splotattributes"}},
        {21, {"splotattributes", "sfillcolor", "splotattributes"}},
        {30, {"splotattributes", "stextfont", "splotattributes"}},
        {31, {"splotattributes", "stextsize", "splotattributes"}},
        {32, {"splotattributes", "stextalign", "splotattributes"}},
        {33, {"splotattributes", "stextangle", "splotattributes"}},
        {34, {"splotattributes", "stextcolor", "splotattributes"}},
        {40, {"splotattributes", "ssymboltype", "splotattributes"}},
        {41, {"splotattributes", "ssymbolsize", "splotattributes"}},
        {50, {"splotattributes", "scolortable", "splotattributes"}},
        {77, {"splotattributes", "splotattributes"}},
    };
    // Stored values that no default equals: an empty answer keeps each.
    plt2blk.linewidth = 0.3f;
    // 5 differs from the fill colour default 8, and 7 from the symbol type default 1.
    plt2blk.fillcolor = 5;
    plt2blk.symboltype = 7;
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        // The code, an empty answer to the setter's one question (or to the
        // menu shown again), then 99.
        feed(lines({std::to_string(r.code), "", ""}));
        // Mode 0 is even, so it opens the menu directly.
        EXPECT_EQ(ending_of([] { splotattributes(0); }), std::nullopt);
        EXPECT_EQ(heads_in(take_output()), r.heads);
    }
    EXPECT_EQ(plt2blk.linewidth, 0.3f);
    EXPECT_EQ(plt2blk.fillcolor, 5);
    EXPECT_EQ(plt2blk.symboltype, 7);
}

TEST_F(PlotAttributesTest, ModeFourOffersEveryAttributeFromItsDefaultThenTheMenu)
{
    plt2blk.textsize = 0.9f;
    open_plot();
    // Every menu is answered with an empty line.
    feed(std::string(13, '\n'));
    EXPECT_EQ(ending_of([] { splotattributes(4); }), std::nullopt);
    // The setters run in the same order as in mode 5's transcript, and the menu closes the walk.
    EXPECT_EQ(heads_in(take_output()), (std::vector<std::string>{"splotattributes", "scolortable", "scolortable", "slinecolor",
                                               "stextalign", "stextangle", "stextcolor", "sfillcolor", "sfillstyle",
                                               "ssymbolsize", "ssymboltype", "slinewidth", "stextsize", "stextfont",
                                               "splotattributes"}));
    // The stored 0.9 is replaced by the default 0.5, because mode 4 starts each setter from its
    // default.
    EXPECT_EQ(plt2blk.textsize, 0.5f);
    // As in mode 5, width, size and font are sent once, at the end.
    EXPECT_EQ(sent(), (std::vector<std::string>{"intslinewidth   0.20000", "intstextsize   0.50000",
                                                "intstextfont   1"}));
}

TEST_F(PlotAttributesTest, LineStyleAcceptsAnythingAndDoesNothing)
{
    // Any mode, including negative and large ones, leaves istyle as it was and prints nothing.
    for (std::int32_t inter : {-5, 0, 2, 5, 7, 200}) {
        std::int32_t istyle = 9;
        slinestyle(istyle, inter);
        EXPECT_EQ(istyle, 9);
    }
    EXPECT_EQ(take_output(), "");
}

}  // namespace
