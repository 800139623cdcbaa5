/*
 * Checks four setters, slinewidth, sfillstyle, slinecolor and sfillcolor, against tables in which
 * each row is one mode or edge value. A setter_case holds the reason, the mode, the argument
 * passed, whether a plot is open, the text fed as input, the expected transcript, the argument
 * after the call, the value left in the plt2blk field and, when a plot is open, any device
 * commands expected. check_cases presets the chosen field before each row. The helpers build
 * expected transcripts from the fixture's menu_head, lines, prompt, warning_head and kWarningTail
 * pieces. Each warning or menu shown takes one fed line, so a row showing both feeds two.
 */
#include "plot/plt_lib/line_fill_setters.h"

#include <limits>
#include <string>

#include "plot/plt_lib/tests/attribute_fixture.h"

namespace {

// An empty subclass that gives these tests their own suite name on AttributeTest's fixture.
class LineFillTest : public AttributeTest {};

// --- slinewidth --------------------------------------------------------------

const std::string kWidthHead = menu_head(" @ subroutine slinewidth            v7.0 2020-10-11");
// The setter name, blanks included, that heads this setter's range warnings, closed-plot warnings
// and refused-mode messages.
const std::string kWidthName = "  slinewidth ";

// The menu on a width, then its prompt answered.
std::string width_menu(const std::string& present, const std::string& default_line, const std::string& echo)
{
    // The prompt's range starts at 0, below the caller's check, which refuses even its own minimum
    // 0.010, so 0.01 typed here is kept. default_line and echo use the setter's own number format,
    // which writes 0.02 as 0.2E-01.
    return kWidthHead + lines({kDashes, "           LINE THICKNESS", kDashes, " present value in cm ....... " + present}) +
           kMenuTail +
           prompt({" Enter line thickness in cm", " inside  [      0.0,1000.00]", " or return for default value",
                   default_line, echo});
}

std::string width_reset(const std::string& given)
{
    // given is the rejected width, already padded to its printed field; the limits are fixed, and
    // every reset shown here is to 0.020 cm.
    return warning_head(kWidthName) +
           lines({" LINE THICKNESS OUT OF RANGE:", "  line thickness (cm) =" + given, "  min =    0.010",
                  "  max = 1000.000", " ==> RESET line thickness =    0.020"}) +
           kWarningTail;
}

TEST_F(LineFillTest, LineWidthInEveryModeWithAndWithoutAPlot)
{
    // NaN fails the range check the same way an out-of-range width does, so it is reset to 0.02
    // and printed as NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.3 cm is stored before each case; the device has 10 units per cm.
    const setter_case<float> cases[] = {
        {"mode 1 stores silently", 1, 0.5f, false, "", "", 0.5f, 0.5f},
        {"mode 1 sends the stored width in device units", 1, 0.5f, true, "", "", 0.5f, 0.5f,
         {"intslinewidth   5.00000"}},
        {"0.01 is refused from a caller", 1, 0.01f, true, "\n", width_reset("    0.010"), 0.02f, 0.02f,
         {"intslinewidth   0.20000"}},
        {"1000 is accepted", 1, 1000.0f, false, "", "", 1000.0f, 1000.0f},
        {"above 1000 is reset to 0.02", 1, 1000.5f, false, "\n", width_reset(" 1000.500"), 0.02f, 0.02f},
        {"a width that is not a number is reset too", 1, nan, false, "\n", width_reset("      NaN"), 0.02f, 0.02f},
        {"mode 3 returns the stored width and sends nothing", 3, 9.0f, true, "", "", 0.3f, 0.3f},
        {"mode 2 offers the stored width and sends the answer", 2, 9.0f, true, "0.7\n",
         width_menu("    0.300", " Default =              0.3    ", " New value =  0.700000    "), 0.7f, 0.7f,
         {"intslinewidth   7.00000"}},
        {"0.01 typed at the menu is accepted", 2, 9.0f, false, "0.01\n",
         width_menu("    0.300", " Default =              0.3    ", " New value =  0.100000E-01"), 0.01f, 0.01f},
        {"mode 0 checks before its menu", 0, 0.01f, false, "\n\n",
         width_reset("    0.010") +
             width_menu("    0.020", " Default =              0.2E-01", " New value =  0.200000E-01"),
         0.02f, 0.02f},
        {"mode 4 offers the default", 4, 9.0f, false, "\n",
         width_menu("    0.020", " Default =              0.2E-01", " New value =  0.200000E-01"), 0.02f, 0.02f},
        {"mode 5 announces the default", 5, 9.0f, true, "",
         kWidthHead + lines({" INITIALISING LINE THICKNESS TO:    0.020 cm"}), 0.02f, 0.02f,
         {"intslinewidth   0.20000"}},
        {"mode 7 re-sends the stored width, argument untouched", 7, 9.0f, true, "", "", 9.0f, 0.3f,
         {"intslinewidth   3.00000"}},
        {"mode 6 re-sends it as well, without a menu", 6, 9.0f, true, "", "", 9.0f, 0.3f,
         {"intslinewidth   3.00000"}},
        {"mode 7 with no plot open warns", 7, 9.0f, false, "\n", closed_plot_warning(kWidthName), 9.0f, 0.3f},
        {"mode 6 with no plot open warns, without a menu", 6, 9.0f, false, "\n", closed_plot_warning(kWidthName),
         9.0f, 0.3f},
        {"mode 8 is refused", 8, 9.0f, true, "\n", refused_mode(kWidthName, "      8"), 9.0f, 0.3f},
        {"mode -1 is refused", -1, 9.0f, false, "\n", refused_mode(kWidthName, "     -1"), 9.0f, 0.3f},
    };
    // The field pointer names the plt2blk member that is preset to 0.3 and compared with each
    // row's stored value.
    check_cases(slinewidth, &plt2blk_record::linewidth, 0.3f, cases);
}

// --- sfillstyle --------------------------------------------------------------

const std::string kStyleHead = menu_head(" @ subroutine sfillstyle            v4.0 2020-10-12");
const std::string kStyleName = "  sfillstyle ";

// The menu on a style, its prompt answered.
std::string style_menu(const std::string& stored, const std::string& suggested, const std::string& default_line,
                       const std::string& echo)
{
    // stored is the plt2blk value and suggested is the one offered as default. They differ in the
    // mode 0 and mode 4 rows, where the offer comes from a checked argument or from the default
    // instead of from the store.
    return kStyleHead +
           lines({kDashes, "      POLYGON FILL STYLES", kDashes, " currently stored   :" + stored,
                  " suggested new value:" + suggested, " hollow ....................0", " filled ....................1"}) +
           kMenuTail + prompt({" Enter your choice", " inside  [0,1]", " or return for default value", default_line, echo});
}

std::string style_reset(const std::string& trying_line, const std::string& limit_line, const std::string& reset)
{
    // A negative style is reported against the minimum and a too-large one against the maximum,
    // each with its own wording, so the caller passes both lines.
    return warning_head(kStyleName) + lines({trying_line, limit_line, " ===> RESET style nb =" + reset}) + kWarningTail;
}

// Corrections traced here: 2 becomes 0, 3 and 5 become 1, and -1 becomes 1. Mode 2 ignores its
// argument and shows the stored 0 unchecked. Mode 0 first checks its argument 5 and suggests the
// corrected 1, then the user types 0. With a plot open, mode 7 sends nothing, unlike slinewidth.
// The refused mode 9 leaves both the argument 5 and the stored 0 as they were.
TEST_F(LineFillTest, FillStyleChecksTheCallersStyleOnly)
{
    const std::string max1 = " max style nb =      1";
    // Style 0 is stored before each case.
    const setter_case<std::int32_t> cases[] = {
        {"2 becomes hollow", 1, 2, false, "\n", style_reset(" trying to set style nb =      2", max1, "      0"), 0, 0},
        {"3 becomes filled", 1, 3, false, "\n", style_reset(" trying to set style nb =      3", max1, "      1"), 1, 1},
        {"a negative style becomes filled", 1, -1, false, "\n",
         style_reset(" trying to set nb of style  =     -1", " min style nb = 0", "      1"), 1, 1},
        {"1 passes", 1, 1, true, "", "", 1, 1},
        {"mode 2 uses the stored style unchecked", 2, 5, false, "\n",
         style_menu("      0", "      0", " Default =            0", " New value =             0"), 0, 0},
        {"mode 0 checks, then offers the corrected style", 0, 5, false, "\n0\n",
         style_reset(" trying to set style nb =      5", max1, "      1") +
             style_menu("      0", "      1", " Default =            1", " New value =             0"),
         0, 0},
        {"mode 3 returns the stored style", 3, 9, true, "", "", 0, 0},
        {"mode 4 offers filled", 4, 0, false, "\n",
         style_menu("      0", "      1", " Default =            1", " New value =             1"), 1, 1},
        {"mode 5 announces filled", 5, 0, false, "", kStyleHead + lines({" INITIALISING FILL STYLE TO: filled"}), 1, 1},
        {"mode 7 with a plot open does nothing", 7, 9, true, "", "", 9, 0},
        {"mode 7 with no plot open warns", 7, 9, false, "\n", closed_plot_warning(kStyleName), 9, 0},
        {"mode 6 shows no menu", 6, 9, true, "", "", 9, 0},
        {"mode 9 is refused", 9, 5, true, "\n", refused_mode(kStyleName, "      9"), 5, 0},
    };
    check_cases(sfillstyle, &plt2blk_record::fillstyle, 0, cases);
}

// --- slinecolor and sfillcolor -----------------------------------------------

const std::string kLineColourHead = menu_head(" @ subroutine slinecolor            v3.0 2020-10-12");
const std::string kFillColourHead = menu_head(" @ subroutine sfillcolor            v3.0 2020-10-16");
const std::string kLineColourName = "  slinecolor ";
const std::string kFillColourName = "  sfillcolor ";
// Limit lines of a colour warning. The max form shows plt2blk.colornb, which is 18 in the first
// colour test and 4 once the second test sets it. The min form is used for negative indices.
const std::string kMax18 = " when max color nb      =     18";
const std::string kMax4 = " when max color nb      =      4";
const std::string kMin0 = " when min color nb      = 0";

std::string colour_reset(const std::string& name13, const std::string& given, const std::string& limit_line,
                         const std::string& reset)
{
    // One warning layout serves both colour setters, told apart by the name passed as name13.
    return warning_head(name13) +
           lines({" trying to set color nb =" + given, limit_line, " ===> RESET color nb    =" + reset}) + kWarningTail;
}

// A colour menu with 4 colours: the stored and the new index, the list, the
// question answered.
std::string colour_menu(const std::string& head, const std::string& title, const std::string& current,
                        const std::string& working, const std::string& question, const std::string& default_line,
                        const std::string& echo)
{
    // current is the stored index and working is the one offered. The list stops at Blue because
    // the tests that use it set colornb to 4. question reads color number in the line menu and
    // your choice in the fill menu.
    return head +
           lines({kDashes, title, kDashes, " current value:" + current, " new     value:" + working,
                  " White-bk.................  0", " Black   .................  1", " Red     .................  2",
                  " Green   .................  3", " Blue    .................  4"}) +
           kMenuTail +
           prompt({" Enter " + question, " inside  [0,4]", " or return for default value",
                   default_line, echo});
}

// With 18 colours the results fit the index taken modulo 19, as the row names say: 19 wraps to 0
// and 37 to 18. For the line colour, a resulting 0 and any negative index become 1, while the fill
// colour accepts 0.
TEST_F(LineFillTest, ColourIndexIsCheckedInEveryModeAgainstEighteenColours)
{
    // Line colour 1 and fill colour 8 are stored before each case.
    const setter_case<std::int32_t> line_cases[] = {
        {"19 wraps to 0, which becomes 1", 1, 19, false, "\n",
         colour_reset(kLineColourName, "     19", kMax18, "      1"), 1, 1},
        {"37 wraps to 18", 1, 37, false, "\n", colour_reset(kLineColourName, "     37", kMax18, "     18"), 18, 18},
        {"a negative index becomes 1", 1, -3, false, "\n", colour_reset(kLineColourName, "     -3", kMin0, "      1"),
         1, 1},
    };
    check_cases(slinecolor, &plt2blk_record::linecolor, 1, line_cases);
    const setter_case<std::int32_t> fill_cases[] = {
        {"the background colour 0 passes", 1, 0, false, "", "", 0, 0},
    };
    check_cases(sfillcolor, &plt2blk_record::fillcolor, 8, fill_cases);
}

TEST_F(LineFillTest, ColourIndexIsCheckedInEveryModeAgainstFourColours)
{
    // Lowering the maximum to 4 puts the preset fill colour 8 out of range, so fill rows that
    // check the stored or default index report a reset. The results fit modulo 5: 8 gives 3, and
    // the line colour's 6 gives 1.
    plt2blk.colornb = 4;
    // slinecolor checks the caller's index even in mode 7, where it corrects the argument 6 to 1
    // and stores nothing. The refused mode 9 returns before any check and leaves 40 as passed.
    const setter_case<std::int32_t> line_cases[] = {
        {"mode 0 corrects the index before its menu", 0, 6, false, "\n\n",
         colour_reset(kLineColourName, "      6", kMax4, "      1") +
             colour_menu(kLineColourHead, "      LINE COLOR", "      1", "      1", "color number",
                         " Default =            1", " New value =             1"),
         1, 1},
        {"mode 2 starts the menu from the stored index", 2, 0, false, "3\n",
         colour_menu(kLineColourHead, "      LINE COLOR", "      1", "      1", "color number",
                     " Default =            1", " New value =             3"),
         3, 3},
        {"mode 7 checks the caller's index and stores nothing", 7, 6, true, "\n",
         colour_reset(kLineColourName, "      6", kMax4, "      1"), 1, 1},
        {"mode 7 with an index in range does nothing", 7, 4, true, "", "", 4, 1},
        {"mode 9 is refused before any check", 9, 40, false, "\n", refused_mode(kLineColourName, "      9"), 40, 1},
    };
    check_cases(slinecolor, &plt2blk_record::linecolor, 1, line_cases);

    // Mode 3 returns the corrected 3 but leaves 8 stored. Modes 4 and 5 check the default, which
    // their warning shows as 8, and store 3; mode 5 prints its announcement before the warning.
    // Mode 6 works on the caller's 1 and keeps the store at 8.
    const setter_case<std::int32_t> fill_cases[] = {
        {"mode 3 corrects the stored index and returns it unstored", 3, 0, false, "\n",
         colour_reset(kFillColourName, "      8", kMax4, "      3"), 3, 8},
        {"mode 4 corrects the default before its menu", 4, 0, false, "\n\n",
         colour_reset(kFillColourName, "      8", kMax4, "      3") +
             colour_menu(kFillColourHead, "      FILL COLOR", "      8", "      3", "your choice",
                         " Default =            3", " New value =             3"),
         3, 3},
        {"mode 5 announces the default before checking it", 5, 0, false, "\n",
         kFillColourHead + lines({" INITIALISING FILL COLOR TO: Grey20  "}) +
             colour_reset(kFillColourName, "      8", kMax4, "      3"),
         3, 3},
        {"mode 6 shows the menu on the caller's index and stores nothing", 6, 1, true, "2\n",
         colour_menu(kFillColourHead, "      FILL COLOR", "      8", "      1", "your choice",
                     " Default =            1", " New value =             2"),
         2, 8},
        {"mode 7 with no plot open warns after the check", 7, 4, false, "\n", closed_plot_warning(kFillColourName), 4,
         8},
    };
    check_cases(sfillcolor, &plt2blk_record::fillcolor, 8, fill_cases);
}

}  // namespace
