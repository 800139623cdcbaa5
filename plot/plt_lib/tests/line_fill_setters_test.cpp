#include "plot/plt_lib/line_fill_setters.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plot/plt_lib/tests/attribute_fixture.h"

namespace {

class LineFillTest : public AttributeTest {};

// --- slinewidth --------------------------------------------------------------

const std::string kWidthHead =
    lines({kAtRule, " @ subroutine slinewidth            v7.0 2020-10-11", kHeadFoot});
const std::string kWidthWarning = warning_head(" ///          subroutine   slinewidth           ///");

// The menu on a width, then its prompt answered with an empty line.
std::string width_menu(const std::string& present, const std::string& default_line, const std::string& echo)
{
    return kWidthHead +
           lines({kDashes, "           LINE THICKNESS", kDashes, " present value in cm ....... " + present, kAtRule,
                  kDots, " Enter line thickness in cm", " inside  [      0.0,1000.00]",
                  " or return for default value", default_line, echo, kDots});
}

const std::string kWidthOutOfRange001 = kWidthWarning + lines({
    " LINE THICKNESS OUT OF RANGE:",
    "  line thickness (cm) =    0.010",
    "  min =    0.010",
    "  max = 1000.000",
    " ==> RESET line thickness =    0.020",
}) + kWarningTail;

const std::string kClosedPlotWidth = kWidthWarning + lines({
    " TRYING TO PROPAGATE PLOT ATTRIBUTE",
    "  WITH CLOSED PLOT FILE",
    " ===> NO ACTION",
}) + kWarningTail;

TEST_F(LineFillTest, LineWidthInEveryModeWithAndWithoutAPlot)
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
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.3 cm is stored before each row; the device has 10 units per cm.
    const row rows[] = {
        {"mode 1 stores silently", 1, 0.5f, false, "", "", 0.5f, 0.5f, {}},
        {"mode 1 sends the stored width in device units", 1, 0.5f, true, "", "", 0.5f, 0.5f,
         {"intslinewidth   5.00000"}},
        {"0.01 is refused from a caller", 1, 0.01f, true, "\n", kWidthOutOfRange001, 0.02f, 0.02f,
         {"intslinewidth   0.20000"}},
        {"1000 is accepted", 1, 1000.0f, false, "", "", 1000.0f, 1000.0f, {}},
        {"above 1000 is reset to 0.02", 1, 1000.5f, false, "\n",
         kWidthWarning + lines({" LINE THICKNESS OUT OF RANGE:", "  line thickness (cm) = 1000.500", "  min =    0.010",
                                "  max = 1000.000", " ==> RESET line thickness =    0.020"}) + kWarningTail,
         0.02f, 0.02f, {}},
        {"a width that is not a number is reset too", 1, nan, false, "\n",
         kWidthWarning + lines({" LINE THICKNESS OUT OF RANGE:", "  line thickness (cm) =      NaN", "  min =    0.010",
                                "  max = 1000.000", " ==> RESET line thickness =    0.020"}) + kWarningTail,
         0.02f, 0.02f, {}},
        {"mode 3 returns the stored width and sends nothing", 3, 9.0f, true, "", "", 0.3f, 0.3f, {}},
        {"mode 2 offers the stored width and sends the answer", 2, 9.0f, true, "0.7\n",
         kWidthHead + lines({kDashes, "           LINE THICKNESS", kDashes, " present value in cm .......     0.300",
                             kAtRule, kDots, " Enter line thickness in cm", " inside  [      0.0,1000.00]",
                             " or return for default value", " Default =              0.3    ",
                             " New value =  0.700000    ", kDots}),
         0.7f, 0.7f, {"intslinewidth   7.00000"}},
        {"0.01 typed at the menu is accepted", 2, 9.0f, false, "0.01\n",
         width_menu("    0.300", " Default =              0.3    ", " New value =  0.100000E-01"), 0.01f, 0.01f, {}},
        {"mode 0 checks before its menu", 0, 0.01f, false, "\n\n",
         kWidthOutOfRange001 + width_menu("    0.020", " Default =              0.2E-01", " New value =  0.200000E-01"),
         0.02f, 0.02f, {}},
        {"mode 4 offers the default", 4, 9.0f, false, "\n",
         width_menu("    0.020", " Default =              0.2E-01", " New value =  0.200000E-01"), 0.02f, 0.02f, {}},
        {"mode 5 announces the default", 5, 9.0f, true, "",
         kWidthHead + lines({" INITIALISING LINE THICKNESS TO:    0.020 cm"}), 0.02f, 0.02f,
         {"intslinewidth   0.20000"}},
        {"mode 7 re-sends the stored width, argument untouched", 7, 9.0f, true, "", "", 9.0f, 0.3f,
         {"intslinewidth   3.00000"}},
        {"mode 6 re-sends it as well, without a menu", 6, 9.0f, true, "", "", 9.0f, 0.3f,
         {"intslinewidth   3.00000"}},
        {"mode 7 with no plot open warns", 7, 9.0f, false, "\n", kClosedPlotWidth, 9.0f, 0.3f, {}},
        {"mode 6 with no plot open warns, without a menu", 6, 9.0f, false, "\n", kClosedPlotWidth, 9.0f, 0.3f, {}},
        {"mode 8 is refused", 8, 9.0f, true, "\n",
         kWidthWarning + lines({" inter =      8", " Accepted range = [0,7]", " ===> NO ACTION"}) + kWarningTail, 9.0f,
         0.3f, {}},
        {"mode -1 is refused", -1, 9.0f, false, "\n",
         kWidthWarning + lines({" inter =     -1", " Accepted range = [0,7]", " ===> NO ACTION"}) + kWarningTail, 9.0f,
         0.3f, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        iocom.lplotopen = false;
        if (r.plot_open) open_plot();
        plt2blk.linewidth = 0.3f;
        feed(r.input);
        float width = r.given;
        slinewidth(width, r.inter);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(width, r.returned);
        EXPECT_EQ(plt2blk.linewidth, r.stored);
        EXPECT_EQ(sent(), r.sent);
        recording::clear_device_log();
    }
}

// --- sfillstyle --------------------------------------------------------------

const std::string kStyleHead =
    lines({kAtRule, " @ subroutine sfillstyle            v4.0 2020-10-12", kHeadFoot});
const std::string kStyleWarning = warning_head(" ///          subroutine   sfillstyle           ///");

std::string style_menu(const std::string& stored, const std::string& suggested, const std::string& answer_lines)
{
    return kStyleHead + lines({kDashes, "      POLYGON FILL STYLES", kDashes, " currently stored   :" + stored,
                               " suggested new value:" + suggested, " hollow ....................0",
                               " filled ....................1", kAtRule, kDots, " Enter your choice",
                               " inside  [0,1]", " or return for default value"}) +
           answer_lines;
}

TEST_F(LineFillTest, FillStyleChecksTheCallersStyleOnly)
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
    // Style 0 is stored before each row.
    const row rows[] = {
        {"2 becomes hollow", 1, 2, false, "\n",
         kStyleWarning + lines({" trying to set style nb =      2", " max style nb =      1",
                                " ===> RESET style nb =      0"}) + kWarningTail,
         0, 0},
        {"3 becomes filled", 1, 3, false, "\n",
         kStyleWarning + lines({" trying to set style nb =      3", " max style nb =      1",
                                " ===> RESET style nb =      1"}) + kWarningTail,
         1, 1},
        {"a negative style becomes filled", 1, -1, false, "\n",
         kStyleWarning + lines({" trying to set nb of style  =     -1", " min style nb = 0",
                                " ===> RESET style nb =      1"}) + kWarningTail,
         1, 1},
        {"1 passes", 1, 1, true, "", "", 1, 1},
        {"mode 2 uses the stored style unchecked", 2, 5, false, "\n",
         style_menu("      0", "      0", lines({" Default =            0", " New value =             0", kDots})), 0,
         0},
        {"mode 0 checks, then offers the corrected style", 0, 5, false, "\n0\n",
         kStyleWarning + lines({" trying to set style nb =      5", " max style nb =      1",
                                " ===> RESET style nb =      1"}) + kWarningTail +
             style_menu("      0", "      1", lines({" Default =            1", " New value =             0", kDots})),
         0, 0},
        {"mode 5 announces filled", 5, 0, false, "",
         kStyleHead + lines({" INITIALISING FILL STYLE TO: filled"}), 1, 1},
        {"mode 7 with a plot open does nothing", 7, 9, true, "", "", 9, 0},
        {"mode 7 with no plot open warns", 7, 9, false, "\n",
         kStyleWarning + lines({" TRYING TO PROPAGATE PLOT ATTRIBUTE", "  WITH CLOSED PLOT FILE", " ===> NO ACTION"}) +
             kWarningTail,
         9, 0},
        {"mode 6 shows no menu", 6, 9, true, "", "", 9, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        iocom.lplotopen = false;
        if (r.plot_open) open_plot();
        plt2blk.fillstyle = 0;
        feed(r.input);
        std::int32_t style = r.given;
        sfillstyle(style, r.inter);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(style, r.returned);
        EXPECT_EQ(plt2blk.fillstyle, r.stored);
        EXPECT_TRUE(recording::device_log().empty());
    }
}

// --- slinecolor and sfillcolor ---------------------------------------------------

const std::string kLineColourWarning = warning_head(" ///          subroutine   slinecolor           ///");
const std::string kFillColourWarning = warning_head(" ///          subroutine   sfillcolor           ///");

std::string colour_reset(const std::string& given, const std::string& limit_line, const std::string& reset)
{
    return lines({" trying to set color nb =" + given, limit_line, " ===> RESET color nb    =" + reset});
}

TEST_F(LineFillTest, ColourIndexIsCheckedInEveryModeAgainstTheColourCount)
{
    using setter = void (*)(std::int32_t&, std::int32_t);
    struct row {
        const char* reason;
        setter call;
        std::int32_t colornb;
        std::int32_t inter;
        std::int32_t given;
        bool plot_open;
        std::string output;
        std::int32_t returned;
        std::int32_t line_stored;
        std::int32_t fill_stored;
    };
    const std::string max18 = " when max color nb      =     18";
    const std::string max4 = " when max color nb      =      4";
    // Line colour 1 and fill colour 8 are stored before each row.
    const row rows[] = {
        {"19 wraps to 0, which becomes 1", slinecolor, 18, 1, 19, false,
         kLineColourWarning + colour_reset("     19", max18, "      1") + kWarningTail, 1, 1, 8},
        {"37 wraps to 18", slinecolor, 18, 1, 37, false,
         kLineColourWarning + colour_reset("     37", max18, "     18") + kWarningTail, 18, 18, 8},
        {"a negative index becomes 1", slinecolor, 18, 1, -3, false,
         kLineColourWarning + colour_reset("     -3", " when min color nb      = 0", "      1") + kWarningTail, 1, 1,
         8},
        {"the background colour 0 passes", sfillcolor, 18, 1, 0, false, "", 0, 1, 0},
        {"mode 3 corrects the stored index and returns it unstored", sfillcolor, 4, 3, 0, false,
         kFillColourWarning + colour_reset("      8", max4, "      3") + kWarningTail, 3, 1, 8},
        {"mode 7 checks the caller's index and stores nothing", slinecolor, 4, 7, 6, true,
         kLineColourWarning + colour_reset("      6", max4, "      1") + kWarningTail, 1, 1, 8},
        {"mode 7 with an index in range does nothing", slinecolor, 4, 7, 4, true, "", 4, 1, 8},
        {"mode 7 with no plot open warns after the check", sfillcolor, 4, 7, 4, false,
         kFillColourWarning +
             lines({" TRYING TO PROPAGATE PLOT ATTRIBUTE", "  WITH CLOSED PLOT FILE", " ===> NO ACTION"}) +
             kWarningTail,
         4, 1, 8},
        {"mode 5 announces the default before checking it", sfillcolor, 4, 5, 0, false,
         lines({kAtRule, " @ subroutine sfillcolor            v3.0 2020-10-16", kHeadFoot,
                " INITIALISING FILL COLOR TO: Grey20  "}) +
             kFillColourWarning + colour_reset("      8", max4, "      3") + kWarningTail,
         3, 1, 3},
        {"mode 9 is refused before any check", slinecolor, 4, 9, 40, false,
         kLineColourWarning + lines({" inter =      9", " Accepted range = [0,7]", " ===> NO ACTION"}) + kWarningTail,
         40, 1, 8},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        iocom.lplotopen = false;
        if (r.plot_open) open_plot();
        plt2blk.colornb = r.colornb;
        plt2blk.linecolor = 1;
        plt2blk.fillcolor = 8;
        feed("\n\n");
        std::int32_t icolor = r.given;
        r.call(icolor, r.inter);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(icolor, r.returned);
        EXPECT_EQ(plt2blk.linecolor, r.line_stored);
        EXPECT_EQ(plt2blk.fillcolor, r.fill_stored);
        EXPECT_TRUE(recording::device_log().empty());
    }
}

TEST_F(LineFillTest, ColourMenuListsTheUsableColours)
{
    plt2blk.colornb = 4;
    const std::string list = lines({
        kDashes,
        " current value:      1",
        " new     value:      1",
        " White-bk.................  0",
        " Black   .................  1",
        " Red     .................  2",
        " Green   .................  3",
        " Blue    .................  4",
        kAtRule,
        kDots,
    });
    feed("3\n");
    std::int32_t icolor = 0;
    slinecolor(icolor, 2);
    EXPECT_EQ(take_output(),
              lines({kAtRule, " @ subroutine slinecolor            v3.0 2020-10-12", kHeadFoot, kDashes,
                     "      LINE COLOR"}) +
                  list +
                  lines({" Enter color number", " inside  [0,4]", " or return for default value",
                         " Default =            1", " New value =             3", kDots}));
    EXPECT_EQ(plt2blk.linecolor, 3);

    // Mode 6 shows the menu on the caller's index and stores nothing.
    feed("2\n");
    icolor = 1;
    open_plot();
    sfillcolor(icolor, 6);
    EXPECT_EQ(take_output(),
              lines({kAtRule, " @ subroutine sfillcolor            v3.0 2020-10-16", kHeadFoot, kDashes,
                     "      FILL COLOR", kDashes, " current value:      8", " new     value:      1",
                     " White-bk.................  0", " Black   .................  1",
                     " Red     .................  2", " Green   .................  3",
                     " Blue    .................  4", kAtRule, kDots, " Enter your choice", " inside  [0,4]",
                     " or return for default value", " Default =            1", " New value =             2",
                     kDots}));
    EXPECT_EQ(icolor, 2);
    EXPECT_EQ(plt2blk.fillcolor, 8);
}

}  // namespace
