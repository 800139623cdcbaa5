/*
 * Tests the text alignment, angle, colour, font and size setters, each through a table of mode
 * rows run by AttributeTest's check_cases. For each setter, small builders assemble its expected
 * menu and reset warnings from the shared head, dashes, menu tail and warning tail, so a row only
 * supplies the padded numbers that change. The rows fix which modes check the argument and which
 * read a dialogue answer. They also fix which modes only return or announce a value, and, for font
 * and size, which send it to the device while a plot is open. A last test checks that a text size
 * that is not a number passes without a warning.
 */
#include "plot/plt_lib/text_setters.h"

#include <cmath>
#include <limits>
#include <string>

#include "plot/plt_lib/tests/attribute_fixture.h"

namespace {

class TextSettersTest : public AttributeTest {};

// --- stextalign --------------------------------------------------------------

const std::string kAlignHead = menu_head(" @ subroutine stextalign            v3.0 2020-10-12");
const std::string kAlignName = "stextalign   ";

// The alignment dialogue up to its question: every line of the diagram is 43
// characters wide.
std::string align_menu(const std::string& stored, const std::string& suggested)
{
    // stored is the value held before the call and suggested the value offered as default. Both
    // arrive already padded to seven characters, for example "      2", as the setter prints
    // integers.
    return kAlignHead +
           lines({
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
           }) +
           kMenuTail + kDots + lines({" Enter value of just", " inside  [-11,11]", " or return for default value"});
}

std::string just_reset(const std::string& given, const std::string& reset)
{
    // Warning for a code within [-11,11] that is not a point of the diagram, such as 0, 4 or 8.
    // given is the rejected code and reset its replacement.
    return warning_head(kAlignName) + lines({" just =" + given, " ===> RESET just =" + reset}) + kWarningTail;
}

std::string justif_reset(const std::string& given)
{
    // Warning for a code outside [-11,11]. Unlike just_reset it always resets to -1 whatever the
    // sign, as the 12 and -12 rows show.
    return warning_head(kAlignName) +
           lines({" trying to set justif =" + given, " justif must be in [-11,11]", " ===> RESET justif =     -1"}) +
           kWarningTail;
}

// A code without a diagram point keeps its sign but drops to magnitude 1: 8 becomes 1 and -4
// becomes -1, while 0 goes to -1. In mode 2 the answer is checked as well. The input "4\n\n\n"
// gives the answer 4, acknowledges its reset warning, and accepts the default 1 offered by the
// repeated dialogue. In mode 0 the caller's -12 is reset before the menu, so the menu suggests -1
// while still showing the stored 2.
TEST_F(TextSettersTest, AlignmentKeepsOnlyCodesWithAColumn)
{
    // Code 2 is stored before each case.
    const setter_case<std::int32_t> cases[] = {
        {"0 becomes -1", 1, 0, false, "\n", just_reset("      0", "     -1"), -1, -1},
        {"12 is out of range", 1, 12, false, "\n", justif_reset("     12"), -1, -1},
        {"8 becomes 1", 1, 8, false, "\n", just_reset("      8", "      1"), 1, 1},
        {"-4 becomes -1", 1, -4, false, "\n", just_reset("     -4", "     -1"), -1, -1},
        {"-11 passes", 1, -11, true, "", "", -11, -11},
        {"an answer 4 brings the dialogue back with 1", 2, 0, false, "4\n\n\n",
         align_menu("      2", "      2") + lines({" Default =            2", " New value =             4"}) + kDots +
             just_reset("      4", "      1") + align_menu("      2", "      1") +
             lines({" Default =            1", " New value =             1"}) + kDots,
         1, 1},
        {"mode 0 resets -12, then offers -1", 0, -12, false, "\n-7\n",
         justif_reset("    -12") + align_menu("      2", "     -1") +
             lines({" Default =           -1", " New value =            -7"}) + kDots,
         -7, -7},
        {"mode 4 offers -1", 4, 9, false, "\n",
         align_menu("      2", "     -1") + lines({" Default =           -1", " New value =            -1"}) + kDots,
         -1, -1},
        {"mode 3 returns the stored code", 3, 9, true, "", "", 2, 2},
        {"mode 5 announces -1", 5, 9, false, "",
         kAlignHead + lines({" INITIALISING TEXT ALIGNMENT TO: -1", " =====> left-bottom trimmed"}), -1, -1},
        {"mode 7 with a plot open does nothing", 7, 0, true, "", "", 0, 2},
        {"mode 6 with no plot open warns", 6, 0, false, "\n", closed_plot_warning(kAlignName), 0, 2},
        {"mode 8 is refused", 8, 0, false, "\n", refused_mode(kAlignName, "      8"), 0, 2},
    };
    // In the mode 6, 7 and 8 rows, both the argument 0 and the stored 2 stay as they were; mode 7
    // is silent when a plot is open.
    check_cases(stextalign, &plt2blk_record::textalign, 2, cases);
}

// --- stextangle --------------------------------------------------------------

const std::string kAngleHead = menu_head(" @ subroutine stextangle            v3.0 2020-10-12");
const std::string kAngleName = "stextangle   ";

std::string angle_menu(const std::string& suggested, const std::string& default_line, const std::string& echo)
{
    // The stored line is fixed at 30.000 because every angle row starts from 30 degrees. A zero
    // default and echo print in exponent form, as the mode 4 row shows.
    return kAngleHead +
           lines({kDashes, "          TEXT ANGLE (degrees)", kDashes, " currently stored   :   30.000",
                  " suggested new value:" + suggested}) +
           kMenuTail + prompt({" Enter text angle in degrees", " or return for default value", default_line, echo});
}

// Mode 1 stores even -725.5 without a warning. Mode 2 suggests the stored 30 rather than the
// caller's 0. With a plot open, modes 6 and 7 print nothing and store nothing; without one, mode 7
// warns and a newline acknowledges it.
TEST_F(TextSettersTest, AngleIsNeverChecked)
{
    // 30 degrees are stored before each case.
    const setter_case<float> cases[] = {
        {"any angle is stored", 1, -725.5f, false, "", "", -725.5f, -725.5f},
        {"the menu offers the stored angle without interval", 2, 0.0f, false, "45\n",
         angle_menu("   30.000", " Default =  30.0000    ", " New value =   45.0000    "), 45.0f, 45.0f},
        {"mode 4 offers 0", 4, 9.0f, false, "\n",
         angle_menu("    0.000", " Default = 0.000000E+00", " New value =  0.000000E+00"), 0.0f, 0.0f},
        {"mode 3 returns the stored angle", 3, 9.0f, true, "", "", 30.0f, 30.0f},
        {"mode 5 announces 0.0", 5, 9.0f, false, "", kAngleHead + lines({" INITIALISING TEXT ANGLE TO: 0.0"}), 0.0f,
         0.0f},
        {"mode 7 with a plot open does nothing", 7, 9.0f, true, "", "", 9.0f, 30.0f},
        {"mode 6 with a plot open does nothing either", 6, 9.0f, true, "", "", 9.0f, 30.0f},
        {"mode 7 with no plot open warns", 7, 9.0f, false, "\n", closed_plot_warning(kAngleName), 9.0f, 30.0f},
        {"mode -1 is refused", -1, 9.0f, false, "\n", refused_mode(kAngleName, "     -1"), 9.0f, 30.0f},
    };
    check_cases(stextangle, &plt2blk_record::textangle, 30.0f, cases);
}

// --- stextcolor --------------------------------------------------------------

const std::string kColourHead = menu_head(" @ subroutine stextcolor            v2.5 2020-10-12");
const std::string kColourName = "stextcolor   ";
// Limit line of the above-range warning when plt2blk.colornb is 4, as the colour test sets it.
const std::string kMax4 = " when max color nb      =      4";

std::string colour_reset(const std::string& given, const std::string& limit_line, const std::string& reset)
{
    // limit_line names the bound crossed: the maximum line above range, or a minimum line of 0
    // below it.
    return warning_head(kColourName) +
           lines({" trying to set color nb =" + given, limit_line, " ===> RESET color nb    =" + reset}) + kWarningTail;
}

// The dialogue with 4 colours, its question answered.
std::string colour_menu(const std::string& current, const std::string& working, const std::string& default_line,
                        const std::string& echo)
{
    // current is the stored colour and working the suggested one, which is also the default. The
    // legend and the interval [0,4] match the four colours the test sets.
    return kColourHead +
           lines({kDashes, " TEXT COLOR", kDashes, " current value:" + current, " new     value:" + working,
                  " White-bk.................  0", " Black   .................  1", " Red     .................  2",
                  " Green   .................  3", " Blue    .................  4"}) +
           kMenuTail + prompt({" Enter your choice", " inside  [0,4]", " or return for default value", default_line, echo});
}

// With colornb 4, a colour above range is reduced modulo 5, one more than colornb: 5 gives 0,
// which is then replaced by 1, and 7 gives 2. Any negative colour goes to 1. A 0 given directly
// passes silently, so only a wrapped 0 becomes 1.
TEST_F(TextSettersTest, TextColourIsCheckedInEveryModeAndModeThreeStoresTheCorrection)
{
    plt2blk.colornb = 4;
    const setter_case<std::int32_t> stored_1[] = {
        {"5 wraps to 0, which becomes 1", 1, 5, false, "\n", colour_reset("      5", kMax4, "      1"), 1, 1},
        {"7 wraps to 2", 1, 7, false, "\n", colour_reset("      7", kMax4, "      2"), 2, 2},
        {"0 passes silently", 1, 0, false, "", "", 0, 0},
        {"-3 becomes 1", 1, -3, false, "\n", colour_reset("     -3", " when min color nb      = 0", "      1"), 1, 1},
        {"mode 5 announces Black", 5, 7, false, "", kColourHead + lines({" INITIALISING TEXT COLOR TO: Black   "}), 1,
         1},
    };
    check_cases(stextcolor, &plt2blk_record::textcolor, 1, stored_1);

    // Text colour 9, above the 4 colours, is stored before each case.
    const setter_case<std::int32_t> stored_9[] = {
        {"mode 3 stores the stored 9 corrected", 3, 0, false, "\n", colour_reset("      9", kMax4, "      4"), 4, 4},
        {"mode 2 corrects the stored 9 before its dialogue", 2, 0, false, "\n\n",
         colour_reset("      9", kMax4, "      4") +
             colour_menu("      9", "      4", " Default =            4", " New value =             4"),
         4, 4},
        {"mode 7 corrects the argument and stores nothing", 7, 6, true, "\n",
         colour_reset("      6", kMax4, "      1"), 1, 9},
        {"mode 6 with no plot open: the dialogue, then the warning", 6, 2, false, "3\n\n",
         colour_menu("      9", "      2", " Default =            2", " New value =             3") +
             closed_plot_warning(kColourName),
         3, 9},
        {"mode 8 is refused unchecked", 8, 40, false, "\n", refused_mode(kColourName, "      8"), 40, 9},
    };
    // Starting from 9, modes 3 and 2 correct the stored value itself to 4. The mode 2 menu still
    // shows 9 as current while offering 4. Mode 7 corrects only the argument, 6 to 1, and leaves 9
    // stored. Mode 6 with no plot open runs the dialogue on the caller's 2 before warning, so the
    // answer 3 reaches the argument but not the store. Mode 8 is refused before any check, so 40
    // survives.
    check_cases(stextcolor, &plt2blk_record::textcolor, 9, stored_9);
}

// --- stextfont ---------------------------------------------------------------

const std::string kFontHead = menu_head(" @ subroutine stextfont             v4.0 2020-10-13");
const std::string kFontName = "stextfont    ";

std::string font_menu(const std::string& present, const std::string& default_line, const std::string& echo)
{
    // present is both the shown value and the default: the stored 5 in mode 2, and 1 after the
    // reset in mode 0.
    return kFontHead +
           lines({
               kDashes,
               "                  TEXT FONT",
               kDashes,
               " present value.=" + present,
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
           }) +
           kMenuTail + prompt({" Enter your choice", " inside  [1,16]", " or return for default value", default_line, echo});
}

std::string font_reset(const std::string& given)
{
    // A font above or below [1,16] is reset to 1, as the 17 and 0 rows show.
    return warning_head(kFontName) +
           lines({" trying to set font number =" + given, " font number must be in [1,16]",
                  " ===> RESET font number =      1"}) +
           kWarningTail;
}

// The optional last field of a row lists the device commands expected. Commands appear only when a
// plot is open, with the font in a four-character field, for example "  16". Modes 6 and 7 send
// the stored 5 while leaving the caller's 9, and mode 3 sends nothing. With no plot open nothing
// is sent, even after resetting 0 to 1.
TEST_F(TextSettersTest, FontIsSentWhileAPlotIsOpen)
{
    // Font 5 is stored before each case.
    const setter_case<std::int32_t> cases[] = {
        {"17 is out of range", 1, 17, true, "\n", font_reset("     17"), 1, 1, {"intstextfont   1"}},
        {"0 is out of range", 1, 0, false, "\n", font_reset("      0"), 1, 1},
        {"16 is stored and sent", 1, 16, true, "", "", 16, 16, {"intstextfont  16"}},
        {"mode 0 resets, then offers 1", 0, 0, false, "\n\n",
         font_reset("      0") + font_menu("      1", " Default =            1", " New value =             1"), 1, 1},
        {"mode 2 lists the sixteen fonts and sends the answer", 2, 0, true, "12\n",
         font_menu("      5", " Default =            5", " New value =            12"), 12, 12, {"intstextfont  12"}},
        {"mode 3 sends nothing", 3, 9, true, "", "", 5, 5},
        {"mode 7 sends the stored font", 7, 9, true, "", "", 9, 5, {"intstextfont   5"}},
        {"mode 6 sends it as well, without a menu", 6, 9, true, "", "", 9, 5, {"intstextfont   5"}},
        {"mode 7 with no plot open warns", 7, 9, false, "\n", closed_plot_warning(kFontName), 9, 5},
        {"mode 5 announces Helvetica and sends it", 5, 9, true, "",
         kFontHead + lines({" INITIALISING TEXT FONT TO: 1 = Helvetica"}), 1, 1, {"intstextfont   1"}},
        {"mode 8 is refused", 8, 9, true, "\n", refused_mode(kFontName, "      8"), 9, 5},
    };
    check_cases(stextfont, &plt2blk_record::textfont, 5, cases);
}

// --- stextsize ---------------------------------------------------------------

const std::string kSizeHead = menu_head(" @ subroutine stextsize             v8.0 2020-10-12");
// Unlike the other names, this one carries two leading blanks within its 13 characters, and the
// warnings print it so.
const std::string kSizeName = "  stextsize  ";

std::string height_reset(const std::string& given, const std::string& reset)
{
    // A height below 0.02 is reset to 0.02 and one above 1000 to 0.5, as the 0.01 and 2000 rows
    // show.
    return warning_head(kSizeName) +
           lines({" TEXT HEIGHT (cm) OUT OF RANGE:", "  text height =" + given, "  min         =    0.020",
                  "  max         = 1000.000", " ==> RESET text height =" + reset}) +
           kWarningTail;
}

std::string height_menu(const std::string& present, const std::string& default_line, const std::string& echo)
{
    // present and the default follow the suggested height: the stored 0.8 in mode 2, and 0.5 in
    // modes 0 and 4.
    return kSizeHead + lines({kDashes, "                 TEXT SIZE", kDashes, " present value in cm .........." + present}) +
           kMenuTail +
           prompt({" Enter text height in cm", " inside  [      0.0,1000.00]", " or return for default value",
                   default_line, echo});
}

// With a plot open, an accepted height is sent as intstextsize with five decimals. Modes 7 and 2
// resend the stored 0.8, mode 7 ignoring the argument 3, and mode 8 is refused without sending
// anything. The 0.02 row shows the minimum itself reported, yet kept unchanged.
TEST_F(TextSettersTest, TextSizeIsCheckedFromACallerAndSentWhileAPlotIsOpen)
{
    // 0.8 cm is stored before each case.
    const setter_case<float> cases[] = {
        {"0.02 is reported and stays", 1, 0.02f, true, "\n", height_reset("    0.020", "    0.020"), 0.02f, 0.02f,
         {"intstextsize   0.02000"}},
        {"0.01 becomes 0.02", 1, 0.01f, false, "\n", height_reset("    0.010", "    0.020"), 0.02f, 0.02f},
        {"2000 becomes 0.5", 1, 2000.0f, false, "\n", height_reset(" 2000.000", "    0.500"), 0.5f, 0.5f},
        {"1000 passes", 1, 1000.0f, false, "", "", 1000.0f, 1000.0f},
        {"mode 0 resets 2000, then offers 0.5", 0, 2000.0f, false, "\n\n",
         height_reset(" 2000.000", "    0.500") +
             height_menu("     0.500", " Default =              0.5    ", " New value =  0.500000    "),
         0.5f, 0.5f},
        {"mode 7 sends the stored height whatever the argument", 7, 3.0f, true, "", "", 3.0f, 0.8f,
         {"intstextsize   0.80000"}},
        {"mode 3 sends nothing", 3, 3.0f, true, "", "", 0.8f, 0.8f},
        {"mode 2 sends the stored height again", 2, 3.0f, true, "\n",
         height_menu("     0.800", " Default =              0.8    ", " New value =  0.800000    "), 0.8f, 0.8f,
         {"intstextsize   0.80000"}},
        {"mode 4 offers 0.5 and sends the answer", 4, 3.0f, true, "1.25\n",
         height_menu("     0.500", " Default =              0.5    ", " New value =   1.25000    "), 1.25f, 1.25f,
         {"intstextsize   1.25000"}},
        {"mode 5 announces 0.5 cm", 5, 3.0f, false, "", kSizeHead + lines({" INITIALISING TEXT SIZE TO:    0.500 cm"}),
         0.5f, 0.5f},
        {"mode 6 with no plot open warns", 6, 3.0f, false, "\n", closed_plot_warning(kSizeName), 3.0f, 0.8f},
        {"mode 8 is refused, also with a plot open", 8, 3.0f, true, "\n", refused_mode(kSizeName, "      8"), 3.0f,
         0.8f},
    };
    check_cases(stextsize, &plt2blk_record::textsize, 0.8f, cases);
}

// In mode 1 a NaN height prints no warning and is stored, so neither bound of the range check
// rejects it. isnan is needed because a NaN never compares equal to itself.
TEST_F(TextSettersTest, TextSizeThatIsNotANumberPassesTheCheck)
{
    float height = std::numeric_limits<float>::quiet_NaN();
    stextsize(height, 1);
    EXPECT_EQ(take_output(), "");
    EXPECT_TRUE(std::isnan(plt2blk.textsize));
}

}  // namespace
