#include "plot/plt_lib/text_setters.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plot/plt_lib/tests/attribute_fixture.h"

namespace {

class TextSettersTest : public AttributeTest {};

const std::string kClosedPlotLines =
    lines({" TRYING TO PROPAGATE PLOT ATTRIBUTE", "  WITH CLOSED PLOT FILE", " ===> NO ACTION"});
const std::string kRefused8 = lines({" inter =      8", " Accepted range = [0,7]", " ===> NO ACTION"});
const std::string kRefusedMinus1 = lines({" inter =     -1", " Accepted range = [0,7]", " ===> NO ACTION"});

// --- stextalign --------------------------------------------------------------

const std::string kAlignHead =
    lines({kAtRule, " @ subroutine stextalign            v3.0 2020-10-12", kHeadFoot});
const std::string kAlignWarning = warning_head(" ///          subroutine stextalign             ///");

// The alignment dialogue: every line of the diagram is 43 characters wide.
std::string align_menu(const std::string& stored, const std::string& suggested)
{
    return kAlignHead + lines({
                            " -------------------------------------------",
                            "           SETTING TEXT ALIGNMENT           ",
                            " -------------------------------------------",
                            "  |just| indicates where the x,y point      ",
                            "       is relative to the textstring        ",
                            "  if just < 0 leading and trailing blanks   ",
                            "       will be ignored                      ",
                            "                                            ",
                            "    9              10              11       ",
                            "    |---------------|---------------|       ",
                            "    5<==textstring==6==============>7       ",
                            "    |---------------|---------------|       ",
                            "    1               2               3       ",
                            "                                            ",
                            " -------------------------------------------",
                            " currently stored   :" + stored,
                            " suggested new value:" + suggested,
                            kAtRule,
                            kDots,
                            " Enter value of just",
                            " inside  [-11,11]",
                            " or return for default value",
                        });
}

std::string just_reset(const std::string& given, const std::string& reset)
{
    return kAlignWarning + lines({" just =" + given, " ===> RESET just =" + reset}) + kWarningTail;
}

TEST_F(TextSettersTest, AlignmentKeepsOnlyCodesWithAColumn)
{
    struct row {
        const char* reason;
        std::int32_t inter;
        std::int32_t given;
        bool plot_open;
        std::string input;
        std::string output;
        std::int32_t returned;
        std::int32_t stored;
    };
    // Code 2 is stored before each row.
    const row rows[] = {
        {"0 becomes -1", 1, 0, false, "\n", just_reset("      0", "     -1"), -1, -1},
        {"12 is out of range", 1, 12, false, "\n",
         kAlignWarning +
             lines({" trying to set justif =     12", " justif must be in [-11,11]", " ===> RESET justif =     -1"}) +
             kWarningTail,
         -1, -1},
        {"8 becomes 1", 1, 8, false, "\n", just_reset("      8", "      1"), 1, 1},
        {"-4 becomes -1", 1, -4, false, "\n", just_reset("     -4", "     -1"), -1, -1},
        {"-11 passes", 1, -11, true, "", "", -11, -11},
        {"an answer 4 brings the dialogue back with 1", 2, 0, false, "4\n\n\n",
         align_menu("      2", "      2") + lines({" Default =            2", " New value =             4", kDots}) +
             just_reset("      4", "      1") + align_menu("      2", "      1") +
             lines({" Default =            1", " New value =             1", kDots}),
         1, 1},
        {"mode 3 returns the stored code", 3, 9, true, "", "", 2, 2},
        {"mode 5 announces -1", 5, 9, false, "",
         kAlignHead + lines({" INITIALISING TEXT ALIGNMENT TO: -1", " =====> left-bottom trimmed"}), -1, -1},
        {"mode 7 with a plot open does nothing", 7, 0, true, "", "", 0, 2},
        {"mode 6 with no plot open warns", 6, 0, false, "\n", kAlignWarning + kClosedPlotLines + kWarningTail, 0, 2},
        {"mode 8 is refused", 8, 0, false, "\n", kAlignWarning + kRefused8 + kWarningTail, 0, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        iocom.lplotopen = false;
        if (r.plot_open) open_plot();
        plt2blk.textalign = 2;
        feed(r.input);
        std::int32_t just = r.given;
        stextalign(just, r.inter);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(just, r.returned);
        EXPECT_EQ(plt2blk.textalign, r.stored);
        EXPECT_TRUE(recording::device_log().empty());
    }
}

// --- stextangle --------------------------------------------------------------

const std::string kAngleHead =
    lines({kAtRule, " @ subroutine stextangle            v3.0 2020-10-12", kHeadFoot});
const std::string kAngleWarning = warning_head(" ///          subroutine stextangle             ///");

TEST_F(TextSettersTest, AngleIsNeverChecked)
{
    struct row {
        const char* reason;
        std::int32_t inter;
        float given;
        bool plot_open;
        std::string input;
        std::string output;
        float returned;
        float stored;
    };
    // 30 degrees are stored before each row.
    const row rows[] = {
        {"any angle is stored", 1, -725.5f, false, "", "", -725.5f, -725.5f},
        {"the menu offers the stored angle without interval", 2, 0.0f, false, "45\n",
         kAngleHead + lines({kDashes, "          TEXT ANGLE (degrees)", kDashes, " currently stored   :   30.000",
                             " suggested new value:   30.000", kAtRule, kDots, " Enter text angle in degrees",
                             " or return for default value", " Default =  30.0000    ", " New value =   45.0000    ",
                             kDots}),
         45.0f, 45.0f},
        {"mode 5 announces 0.0", 5, 9.0f, false, "", kAngleHead + lines({" INITIALISING TEXT ANGLE TO: 0.0"}), 0.0f,
         0.0f},
        {"mode 7 with a plot open does nothing", 7, 9.0f, true, "", "", 9.0f, 30.0f},
        {"mode 7 with no plot open warns", 7, 9.0f, false, "\n", kAngleWarning + kClosedPlotLines + kWarningTail,
         9.0f, 30.0f},
        {"mode -1 is refused", -1, 9.0f, false, "\n", kAngleWarning + kRefusedMinus1 + kWarningTail, 9.0f, 30.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        iocom.lplotopen = false;
        if (r.plot_open) open_plot();
        plt2blk.textangle = 30.0f;
        feed(r.input);
        float angle = r.given;
        stextangle(angle, r.inter);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(angle, r.returned);
        EXPECT_EQ(plt2blk.textangle, r.stored);
        EXPECT_TRUE(recording::device_log().empty());
    }
}

// --- stextcolor --------------------------------------------------------------

const std::string kColourWarning = warning_head(" ///          subroutine stextcolor             ///");

std::string colour_reset(const std::string& given, const std::string& limit_line, const std::string& reset)
{
    return kColourWarning +
           lines({" trying to set color nb =" + given, limit_line, " ===> RESET color nb    =" + reset}) +
           kWarningTail;
}

TEST_F(TextSettersTest, TextColourIsCheckedInEveryModeAndModeThreeStoresTheCorrection)
{
    struct row {
        const char* reason;
        std::int32_t colornb;
        std::int32_t inter;
        std::int32_t given;
        bool plot_open;
        std::string input;
        std::string output;
        std::int32_t returned;
        std::int32_t stored;
    };
    const std::string max4 = " when max color nb      =      4";
    // Text colour 1 is stored before each row, except where the row says 9.
    const row rows[] = {
        {"5 wraps to 0, which becomes 1", 4, 1, 5, false, "\n", colour_reset("      5", max4, "      1"), 1, 1},
        {"7 wraps to 2", 4, 1, 7, false, "\n", colour_reset("      7", max4, "      2"), 2, 2},
        {"0 passes silently", 4, 1, 0, false, "", "", 0, 0},
        {"-3 becomes 1", 4, 1, -3, false, "\n", colour_reset("     -3", " when min color nb      = 0", "      1"), 1, 1},
        {"mode 3 stores the stored 9 corrected", 4, 3, 0, false, "\n", colour_reset("      9", max4, "      4"), 4, 4},
        {"mode 7 corrects the argument and stores nothing", 4, 7, 6, true, "\n",
         colour_reset("      6", max4, "      1"), 1, 9},
        {"mode 6 with no plot open: the dialogue, then the warning", 4, 6, 2, false, "3\n\n",
         lines({kAtRule, " @ subroutine stextcolor            v2.5 2020-10-12", kHeadFoot, kDashes, " TEXT COLOR",
                kDashes, " current value:      9", " new     value:      2", " White-bk.................  0",
                " Black   .................  1", " Red     .................  2", " Green   .................  3",
                " Blue    .................  4", kAtRule, kDots, " Enter your choice", " inside  [0,4]",
                " or return for default value", " Default =            2", " New value =             3", kDots}) +
             kColourWarning + kClosedPlotLines + kWarningTail,
         3, 9},
        {"mode 5 announces Black", 18, 5, 7, false, "",
         lines({kAtRule, " @ subroutine stextcolor            v2.5 2020-10-12", kHeadFoot,
                " INITIALISING TEXT COLOR TO: Black   "}),
         1, 1},
        {"mode 8 is refused unchecked", 4, 8, 40, false, "\n", kColourWarning + kRefused8 + kWarningTail, 40, 9},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        iocom.lplotopen = false;
        if (r.plot_open) open_plot();
        plt2blk.colornb = r.colornb;
        const bool stored_nine = r.inter == 3 || r.inter >= 6;
        plt2blk.textcolor = stored_nine ? 9 : 1;
        feed(r.input);
        std::int32_t icolor = r.given;
        stextcolor(icolor, r.inter);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(icolor, r.returned);
        EXPECT_EQ(plt2blk.textcolor, r.stored);
        EXPECT_TRUE(recording::device_log().empty());
    }
}

// --- stextfont and stextsize ---------------------------------------------------

const std::string kFontHead =
    lines({kAtRule, " @ subroutine stextfont             v4.0 2020-10-13", kHeadFoot});
const std::string kFontWarning = warning_head(" ///          subroutine stextfont              ///");
const std::string kSizeHead =
    lines({kAtRule, " @ subroutine stextsize             v8.0 2020-10-12", kHeadFoot});
const std::string kSizeWarning = warning_head(" ///          subroutine   stextsize            ///");

TEST_F(TextSettersTest, FontIsSentWhileAPlotIsOpen)
{
    struct row {
        const char* reason;
        std::int32_t inter;
        std::int32_t given;
        bool plot_open;
        std::string input;
        std::string output;
        std::int32_t returned;
        std::int32_t stored;
        std::vector<std::string> sent;
    };
    const std::string reset = " ===> RESET font number =      1";
    // Font 5 is stored before each row.
    const row rows[] = {
        {"17 is out of range", 1, 17, true, "\n",
         kFontWarning + lines({" trying to set font number =     17", " font number must be in [1,16]", reset}) +
             kWarningTail,
         1, 1, {"intstextfont   1"}},
        {"0 is out of range", 1, 0, false, "\n",
         kFontWarning + lines({" trying to set font number =      0", " font number must be in [1,16]", reset}) +
             kWarningTail,
         1, 1, {}},
        {"16 is stored and sent", 1, 16, true, "", "", 16, 16, {"intstextfont  16"}},
        {"mode 3 sends nothing", 3, 9, true, "", "", 5, 5, {}},
        {"mode 7 sends the stored font", 7, 9, true, "", "", 9, 5, {"intstextfont   5"}},
        {"mode 7 with no plot open warns", 7, 9, false, "\n", kFontWarning + kClosedPlotLines + kWarningTail, 9, 5,
         {}},
        {"mode 5 announces Helvetica and sends it", 5, 9, true, "",
         kFontHead + lines({" INITIALISING TEXT FONT TO: 1 = Helvetica"}), 1, 1, {"intstextfont   1"}},
        {"mode 8 is refused", 8, 9, true, "\n", kFontWarning + kRefused8 + kWarningTail, 9, 5, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        iocom.lplotopen = false;
        if (r.plot_open) open_plot();
        plt2blk.textfont = 5;
        feed(r.input);
        std::int32_t font = r.given;
        stextfont(font, r.inter);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(font, r.returned);
        EXPECT_EQ(plt2blk.textfont, r.stored);
        EXPECT_EQ(sent(), r.sent);
        recording::clear_device_log();
    }
}

TEST_F(TextSettersTest, FontMenuListsTheSixteenFontsAndSendsTheAnswer)
{
    open_plot();
    plt2blk.textfont = 5;
    feed("12\n");
    std::int32_t font = 0;
    stextfont(font, 2);
    EXPECT_EQ(take_output(), kFontHead + lines({
                                             kDashes,
                                             "                  TEXT FONT",
                                             kDashes,
                                             " present value.=      5",
                                             " Helvetica...............................1",
                                             " Helvetica-Bold..........................2",
                                             " Helvetica-Oblique.......................3",
                                             " Helvetica-BoldOblique...................4",
                                             " Times-Roman.............................5",
                                             " Times-Bold..............................6",
                                             " Times-Italic............................7",
                                             " Times-BoldItalic........................8",
                                             " Courier.................................9",
                                             " Courier-Bold...........................10",
                                             " Courier-Oblique........................11",
                                             " Courier-BoldOblique....................12",
                                             " Symbol.................................13",
                                             " Symbol-Bold............................14",
                                             " Symbol-Oblique.........................15",
                                             " Symbol-BoldOblique.....................16",
                                             kAtRule,
                                             kDots,
                                             " Enter your choice",
                                             " inside  [1,16]",
                                             " or return for default value",
                                             " Default =            5",
                                             " New value =            12",
                                             kDots,
                                         }));
    EXPECT_EQ(font, 12);
    EXPECT_EQ(plt2blk.textfont, 12);
    EXPECT_EQ(sent(), std::vector<std::string>{"intstextfont  12"});
}

std::string height_reset(const std::string& given, const std::string& reset)
{
    return kSizeWarning + lines({" TEXT HEIGHT (cm) OUT OF RANGE:", "  text height =" + given,
                                 "  min         =    0.020", "  max         = 1000.000",
                                 " ==> RESET text height =" + reset}) +
           kWarningTail;
}

TEST_F(TextSettersTest, TextSizeIsCheckedFromACallerAndSentWhileAPlotIsOpen)
{
    struct row {
        const char* reason;
        std::int32_t inter;
        float given;
        bool plot_open;
        std::string input;
        std::string output;
        float returned;
        float stored;
        std::vector<std::string> sent;
    };
    // 0.8 cm is stored before each row.
    const row rows[] = {
        {"0.02 is reported and stays", 1, 0.02f, true, "\n", height_reset("    0.020", "    0.020"), 0.02f, 0.02f,
         {"intstextsize   0.02000"}},
        {"0.01 becomes 0.02", 1, 0.01f, false, "\n", height_reset("    0.010", "    0.020"), 0.02f, 0.02f, {}},
        {"2000 becomes 0.5", 1, 2000.0f, false, "\n", height_reset(" 2000.000", "    0.500"), 0.5f, 0.5f, {}},
        {"1000 passes", 1, 1000.0f, false, "", "", 1000.0f, 1000.0f, {}},
        {"mode 7 sends the stored height whatever the argument", 7, 3.0f, true, "", "", 3.0f, 0.8f,
         {"intstextsize   0.80000"}},
        {"mode 3 sends nothing", 3, 3.0f, true, "", "", 0.8f, 0.8f, {}},
        {"mode 2 sends the stored height again", 2, 3.0f, true, "\n",
         kSizeHead + lines({kDashes, "                 TEXT SIZE", kDashes, " present value in cm ..........     0.800",
                            kAtRule, kDots, " Enter text height in cm", " inside  [      0.0,1000.00]",
                            " or return for default value", " Default =              0.8    ",
                            " New value =  0.800000    ", kDots}),
         0.8f, 0.8f, {"intstextsize   0.80000"}},
        {"mode 5 announces 0.5 cm", 5, 3.0f, false, "",
         kSizeHead + lines({" INITIALISING TEXT SIZE TO:    0.500 cm"}), 0.5f, 0.5f, {}},
        {"mode 6 with no plot open warns", 6, 3.0f, false, "\n", kSizeWarning + kClosedPlotLines + kWarningTail, 3.0f,
         0.8f, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        iocom.lplotopen = false;
        if (r.plot_open) open_plot();
        plt2blk.textsize = 0.8f;
        feed(r.input);
        float height = r.given;
        stextsize(height, r.inter);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(height, r.returned);
        EXPECT_EQ(plt2blk.textsize, r.stored);
        EXPECT_EQ(sent(), r.sent);
        recording::clear_device_log();
    }
}

TEST_F(TextSettersTest, TextSizeThatIsNotANumberPassesTheCheck)
{
    float height = std::numeric_limits<float>::quiet_NaN();
    stextsize(height, 1);
    EXPECT_EQ(take_output(), "");
    EXPECT_TRUE(std::isnan(plt2blk.textsize));
}

}  // namespace
