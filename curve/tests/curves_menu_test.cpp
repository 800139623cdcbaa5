/*
 * Drives scall, the curves menu, through the console fixture and compares its transcripts or the
 * records it leaves. Odd modes other than 5 do nothing, mode 5 resets every curve record, mode 6
 * prints a table without asking anything, mode 4 runs each setter's menu in turn, and the other
 * even modes run the curves menu, whose codes reach the setters. menu_heads reduces a transcript
 * to the routine names of its menu heads, so a test can check which menus ran without spelling out
 * every line.
 */
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "curve/curves_menu.h"
#include "curve/fixed_param.h"
#include "curve/tests/curve_fixture.h"
#include "gral/text.h"

namespace {

using namespace std::string_literals;

const std::string scall_head = transcript::menu_head(" @ subroutine scall                 v7.1 2015-11-16");
const std::string scptnp_head = transcript::menu_head(" @ subroutine scptnp                v1.2 2015-11-16");
// A reset prints its own announcement and then that of scptnp, the only setter that reports its
// default.
const std::string initializing = scall_head + lines({" INITIALIZING CURVES PARAMETERS"}) + scptnp_head +
                                 lines({" INITIALIZING NUMBER OF POINTS TO:      11"});

// The routines whose menu heads appear in a transcript, in order.
std::vector<std::string> menu_heads(const std::string& transcript)
{
    std::vector<std::string> names;
    std::istringstream in(transcript);
    std::string line;
    while (std::getline(in, line)) {
        // A head line starts with " @ subroutine ", 14 characters; the name is the next 20
        // characters, trimmed.
        if (line.rfind(" @ subroutine ", 0) == 0) names.emplace_back(trimmed(line.substr(14, 20)));
    }
    return names;
}

using CurvesMenu = CurveTest;

TEST_F(CurvesMenu, OddModesOtherThanFiveDoNothing)
{
    ptblock.np = 7;
    plevblock.nplev = 3;
    pfixblock.nparfix = 2;
    // -1 is odd for opens_menu too, since -1 % 2 is -1 in C++.
    for (const std::int32_t inter : {1, 3, 7, 9, -1}) {
        scall(inter);
        // Nothing is printed in these modes, not even a head.
        EXPECT_EQ(take_output(), "") << "mode " << inter;
    }
    EXPECT_EQ(ptblock.np, 7);
    EXPECT_EQ(plevblock.nplev, 3);
    EXPECT_EQ(pfixblock.nparfix, 2);
}

TEST_F(CurvesMenu, ModeFiveResetsEveryCurveParameter)
{
    // rnseg is set beforehand so that the test can tell it was not touched.
    ptblock.rnseg = 7.0f;
    scall(5);
    EXPECT_EQ(take_output(), initializing);

    EXPECT_EQ(ptblock.np, 11);
    EXPECT_EQ(ptblock.pti, 0.0f);
    EXPECT_EQ(ptblock.ptf, 1.0f);
    EXPECT_EQ(ptblock.ptd, 0.1f);
    // Point is the first 5 characters of the default name Point.parameter.
    EXPECT_EQ(ptblock.ptname, "Point");
    EXPECT_EQ(ptblock.rnseg, 7.0f) << "only the loop rule sets it";

    EXPECT_EQ(plevblock.plevi, 0.0f);
    EXPECT_EQ(plevblock.plevf, 1.0f);
    EXPECT_EQ(plevblock.plevd, 0.1f);
    EXPECT_EQ(plevblock.nplev, 11);
    EXPECT_EQ(plevblock.plevname, "level");

    // Zero fixed parameters are in use, yet all four slots get their defaults.
    EXPECT_EQ(pfixblock.nparfix, 0) << "the number returns to its default";
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(pfixblock.pfixname[s], "param");
        EXPECT_EQ(pfixblock.ipfixtype[s], 1);
        EXPECT_EQ(pfixblock.pfixvalue[s], " 0.000000   ");
        EXPECT_EQ(pfixblock.pfixinfo[s], "parameter = 0.000");
    }
}

// The read-only table of mode 6: colon-separated fields, no codes, no exit line and no choice to
// read.
std::string table(const std::string& fixed_lines, const std::string& level_lines, const std::string& point_lines)
{
    return scall_head + lines({
        " -------------------------------------------",
        "                  CURVES",
        "          1 - FIXED PARAMETERS",
        " max nb of fixed params    :      4",
    }) + fixed_lines + lines({
        " -------------------------------------------",
        "          2 - LEVEL PARAMETERS",
    }) + level_lines + lines({
        " -------------------------------------------",
        "          3 - RUNNING POINT PARAMETERS",
        " max nb of points .........:   1000",
    }) + point_lines + transcript::kMenuTail;
}

TEST_F(CurvesMenu, TheTableAtProgramStartShowsZeros)
{
    // Zeroed records give zero numbers and blank names; mode 6 reads no input.
    scall(6);
    EXPECT_EQ(take_output(), table(lines({
                                       " current nb of fixed params:      0",
                                       " current fixed parameters:",
                                       " name       value     type   index",
                                   }),
                                   lines({
                                       " level name ...............:      "s,
                                       " level initial value ......:    0.000",
                                       " level final   value ......:    0.000",
                                       " level increment ..........:    0.000",
                                       " single level value .......:    0.000",
                                       " nb of level curves .......:      0",
                                   }),
                                   lines({
                                       " nb of points to draw .....:      0",
                                       " nb of segments to draw ...:    0.000",
                                       " initial value ............:    0.000",
                                       " final   value ............:    0.000",
                                       " increment ................:    0.000",
                                       " name .....................:      "s,
                                   })));
}

TEST_F(CurvesMenu, TheTableListsTheParametersInUse)
{
    scall(5);
    std::int32_t n = 2;
    // Mode 1 takes the count from the argument without a menu, so two fixed parameters are in use.
    scparfixnb(n, 1);
    // Only the loop rule sets rnseg, so the test sets it to show 10.000 segments.
    ptblock.rnseg = 10.0f;
    take_output();
    scall(6);
    EXPECT_EQ(take_output(), table(lines({
                                       " current nb of fixed params:      2",
                                       " current fixed parameters:",
                                       " name       value     type   index",
                                       "      param  0.000000  1 ....... 1",
                                       "      param  0.000000  1 ....... 2",
                                   }),
                                   lines({
                                       " level name ...............: level",
                                       " level initial value ......:    0.000",
                                       " level final   value ......:    1.000",
                                       " level increment ..........:    0.100",
                                       " single level value .......:    0.000",
                                       " nb of level curves .......:     11",
                                   }),
                                   lines({
                                       " nb of points to draw .....:     11",
                                       " nb of segments to draw ...:   10.000",
                                       " initial value ............:    0.000",
                                       " final   value ............:    1.000",
                                       " increment ................:    0.100",
                                       " name .....................: Point",
                                   })));
}

TEST_F(CurvesMenu, ModeFourRunsEachSettersMenuThenThisMenu)
{
    // Eleven empty lines answer 99 to the eleven menus: four fixed-parameter slots, the number of
    // fixed parameters, levels, name, count, bounds, increment and the curves menu itself.
    feed(std::string(11, '\n'));
    scall(4);
    // scptnp appears twice because its default announcement writes a head before its menu does.
    EXPECT_EQ(menu_heads(take_output()),
              (std::vector<std::string>{"scall", "scparfix", "scparfix", "scparfix", "scparfix", "scparfixnb",
                                        "sclevel2", "scptnam", "scptnp", "scptnp", "scptif", "scptd", "scall"}));
    EXPECT_TRUE(input_used_up()) << "each of the eleven menus read its 99";
    // Afterwards the records hold the defaults.
    EXPECT_EQ(ptblock.np, 11);
    EXPECT_EQ(pfixblock.nparfix, 0);
    EXPECT_EQ(plevblock.nplev, 11);
}

// The curves menu after a reset with two fixed parameters in use.
std::string curves_menu(const std::string& np)
{
    return curves_menu_of(lines({
                              " current nb of fixed params ...100      2",
                              " current fixed parameters:",
                              " name       value     type   index",
                              "      param  0.000000  1 ....... 1",
                              "      param  0.000000  1 ....... 2",
                          }),
                          lines({
                              " nb of level curves ...........200     11",
                              " level initial value ..........210    0.000",
                              " level final   value ..........210    1.000",
                              " level increment ..............210    0.100",
                              " single level value ...........210    0.000",
                              " level name ...................210 level",
                          }),
                          lines({
                              " nb of points to draw .........300 " + np,
                              " nb of segments to draw .......300    0.000",
                              " initial value ................310    0.000",
                              " final   value ................310    1.000",
                              " increment ....................320    0.100",
                              " name .........................330 Point",
                          }));
}

class CurvesMenuAfterReset : public CurvesMenu {
protected:
    CurvesMenuAfterReset()
    {
        scall(5);
        std::int32_t n = 2;
        scparfixnb(n, 1);
        // rnseg is zeroed so that every transcript shows 0.000 segments.
        ptblock.rnseg = 0.0f;
        take_output();
    }
};

TEST_F(CurvesMenuAfterReset, CountCodeOpensTheCountMenuAndComesBack)
{
    // A count of 0 in the record reaches scptnp's menu and shows -1 segments; on leaving it is
    // reset to 1 with an error, and the curves menu is drawn again with 1.
    ptblock.np = 0;
    // input_used_up afterwards checks that each of the four lines was read.
    feed(lines({"300", "", "", ""}));
    scall(0);
    EXPECT_EQ(take_output(), curves_menu("     0") + choice_of("300") + scptnp_head + lines({
                                 " -------------------------------------------",
                                 " RUNNING POINT PARAMETERS:                  ",
                                 " -------------------------------------------",
                                 " max nb of points ................    1000",
                                 " nb of points ..................10       0",
                                 " nb of segments ..................      -1",
                             }) + menu_exit + choice_99 + error_head_of("scptnp") + lines({
                                 " nb of points np =       0",
                                 " ===> UPSTREAM PROBLEM ?",
                                 " Increment inconsistent with bounds ?",
                                 " ===> RESETTING np =       1",
                             }) + transcript::kErrorTail + curves_menu("     1") + choice_99);
    EXPECT_EQ(ptblock.np, 1) << "stored again, corrected";
    EXPECT_TRUE(input_used_up());
}

struct code_case {
    std::vector<std::string> answers;  // after the curves menu's first "your choice"
    // Routine names of the expected menu heads, in order.
    std::vector<std::string> heads;
    const char* why;
};

TEST_F(CurvesMenuAfterReset, EveryCodeReachesItsSetter)
{
    // The cases share the records, so edits add up and are checked after the loop. Each answer
    // list ends with the empty lines that leave the menus it opened; codes 3 and 4 name unused
    // slots and, like 555, only redraw the curves menu, which shows as a second scall head.
    const code_case cases[] = {
        {{"1", "10", "dip", "", ""}, {"scall", "scparfix", "scparfix", "scall"}, "slot 1"},
        {{"2", "", ""}, {"scall", "scparfix", "scall"}, "slot 2"},
        {{"3", ""}, {"scall", "scall"}, "slot 3 is not in use"},
        {{"4", ""}, {"scall", "scall"}, "slot 4 is not in use"},
        {{"100", "10", "3", "", ""}, {"scall", "scparfixnb", "scparfixnb", "scall"}, "number of fixed parameters"},
        {{"200", "14", "3", "", ""}, {"scall", "sclevel2", "sclevel2", "scall"}, "number of levels"},
        {{"210", "", ""}, {"scall", "sclevel2", "scall"}, "level increment"},
        {{"300", "10", "21", "", ""}, {"scall", "scptnp", "scptnp", "scall"}, "number of points"},
        {{"310", "10", "-1", "", ""}, {"scall", "scptif", "scptif", "scall"}, "bounds"},
        {{"320", "10", "0.5", "", ""}, {"scall", "scptd", "scptd", "scall"}, "increment"},
        {{"330", "10", "Theta", "", ""}, {"scall", "scptnam", "scptnam", "scall"}, "name"},
        {{"555", ""}, {"scall", "scall"}, "a code without meaning"},
        {{"99"}, {"scall"}, "leave"},
        {{""}, {"scall"}, "an empty answer leaves"},
    };
    for (const auto& c : cases) {
        std::string input;
        for (const auto& answer : c.answers) input += answer + '\n';
        feed(input);
        // Mode 2 runs the curves menu on the values already in the records.
        scall(2);
        EXPECT_EQ(menu_heads(take_output()), c.heads) << c.why;
    }
    // The name is kept as 5 characters, so dip is padded with blanks.
    EXPECT_EQ(pfixblock.pfixname[0], "dip  ");
    EXPECT_EQ(pfixblock.nparfix, 3);
    EXPECT_EQ(plevblock.nplev, 3);
    // 0.5 is (1 - 0)/(3 - 1), three levels from 0 to 1.
    EXPECT_EQ(plevblock.plevd, 0.5f);
    // The count keeps its answer of 21 although the increment changed afterwards.
    EXPECT_EQ(ptblock.np, 21);
    EXPECT_EQ(ptblock.pti, -1.0f);
    EXPECT_EQ(ptblock.ptd, 0.5f);
    EXPECT_EQ(ptblock.ptname, "Theta");
}

TEST_F(CurvesMenuAfterReset, EveryEvenModeButFourAndSixRunsTheMenu)
{
    // -2 % 2 is 0, so a negative even mode also opens the menu; one empty line answers 99.
    for (const std::int32_t inter : {0, 2, 8, -2}) {
        feed("\n");
        scall(inter);
        EXPECT_EQ(take_output(), curves_menu("    11") + choice_99) << "mode " << inter;
    }
}

TEST_F(CurvesMenuAfterReset, EndOfInputAtTheMenuEndsTheRun)
{
    // With no input left, asking for a choice ends the run with status 255.
    feed("");
    EXPECT_EQ(ending_of([] { scall(0); }), 255);
}

}  // namespace
