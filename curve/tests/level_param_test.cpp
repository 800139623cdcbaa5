/*
 * Checks sclevel2, which completes a set of level curves from an initial value i, a final value f,
 * an increment d, a count n and a calculation type, stores them in the shared plevblock with name,
 * info and title texts, and writes the completed values back to the caller. Types 0 and 1 derive
 * the increment from the count, type 2 derives the count from the increment and may recompute the
 * increment, type 3 keeps its increment, and type 4 means one level; inconsistent input falls back
 * to one level of type 1. The inter mode chooses between the caller's values, the record's, the
 * defaults, or a menu that reapplies the rule after each change.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "curve/level_param.h"
#include "curve/tests/curve_fixture.h"
#include "gral/text.h"

namespace {

// The error transcript for an increment that forms no loop; it reports the fallback to one level
// of type 1, and type_line defaults to type 2, the type most such rows use.
std::string single_level_fallback(const std::string& increment_line, const std::string& type_line = "  Calculation type    =    2")
{
    return error_head_of("sclevel2") + lines({
        " Levels computed from increment:",
        type_line,
        "  initial             =    0.000",
        "  final               =    1.000",
        increment_line,
        " ==> INCONSISTENT LOOP",
        " ==> NEED TO CORRECT IT",
        " ==> SETTING SINGLE LEVEL",
        "  Nb of levels        =    1",
        "  Calculation type    =    1",
    }) + transcript::kErrorTail;
}

using LevelParameters = CurveTest;

// One sclevel2 call: i, f, d, n and type given, then the f, d, n and type expected in the
// arguments and in plevblock; i never changes, so it has no final field.
struct level_case {
    float i, f, d;
    std::int32_t n, type;
    // after the call
    float final_f, final_d;
    std::int32_t final_n, final_type;
    std::string output;
    const char* why;
};

TEST_F(LevelParameters, TheLevelRuleCompletesTheGivenValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // For d 0.3 over [0,1]: 1/0.3 is 3.333, giving 4 levels and a remainder of a third of an
    // increment, which is reported as large.
    const std::string third_short = lines({
        " Levels computed from increment:",
        "  Calculation type    =    2",
        "  nb of levels        =    4",
        "  initial             =    0.000",
        "  final               =    1.000",
        "  increment           =    0.300",
        "  remainder/increment =    0.333",
        " ==> large remainder",
    });
    // Type 1 sets d to (f-i)/(n-1): 11 levels give 0.1 and a single level gives 1.0. Type 2 counts
    // (f-i)/d+1 levels: 0.25 gives 5, 0.3 gives 4 and then d becomes 1/3 so the last level reaches
    // f. The tolerance rows show 0.10001 (9.999 steps) kept silently, 0.0999 (remainder 0.010)
    // recomputed with a warning, 0.09999 recomputed silently. A zero, wrong-sign or NaN increment,
    // or a count too large for 32 bits, falls back to one level with d 1.0 and type 1.
    const level_case cases[] = {
        {0, 1, 9, 11, 1, 1, 0.1f, 11, 1, "", "11 levels from 0 to 1"},
        {0, 1, 9, 1, 1, 1, 1.0f, 1, 1, "", "one level: increment 1.0 whatever the bounds"},
        {0, 1, 9, 0, 0, 1, 1.0f, 1, 0,
         error_head_of("sclevel2") + lines({
             " Computing increment from nb of curves",
             "  Calculation type =    0",
             "  nb of curves =    0",
             " ==> NEED nb > 0",
             " ==> RESET nb =    1",
         }) + transcript::kErrorTail,
         "no level: one"},
        {0, 1, 0.25f, 0, 2, 1, 0.25f, 5, 2, "", "a whole number of increments"},
        {0, 1, 0.3f, 0, 2, 1, 1.0f / 3.0f, 4, 2,
         warning_head_of("sclevel2") + third_short + lines({" ==> RECOMPUTED:", "  increment =    0.333"}) + transcript::kWarningTail,
         "a third short: recomputed"},
        {0, 1, 0.3f, 0, 3, 1, 0.3f, 4, 3,
         warning_head_of("sclevel2") + lines({
             " Levels computed from increment:",
             "  Calculation type    =    3",
             "  nb of levels        =    4",
             "  initial             =    0.000",
             "  final               =    1.000",
             "  increment           =    0.300",
             "  remainder/increment =    0.333",
             " ==> large remainder",
             " ==> final level not reached",
         }) + transcript::kWarningTail,
         "type 3 keeps the increment"},
        {0, 1, 0.10001f, 0, 2, 1, 0.10001f, 11, 2, "", "9.999 counts as 10, the remainder is negative"},
        {0, 1, 0.0999f, 0, 2, 1, 0.1f, 11, 2,
         warning_head_of("sclevel2") + lines({
             " Levels computed from increment:",
             "  Calculation type    =    2",
             "  nb of levels        =   11",
             "  initial             =    0.000",
             "  final               =    1.000",
             "  increment           =    0.100",
             "  remainder/increment =    0.010",
             " ==> large remainder",
             " ==> RECOMPUTED:",
             "  increment =    0.100",
         }) + transcript::kWarningTail,
         "a hundredth short"},
        {0, 1, 0.09999f, 0, 2, 1, 0.1f, 11, 2, "", "a thousandth short: recomputed silently"},
        {5, 1, -1.0f, 0, 3, 1, -1.0f, 5, 3, "", "decreasing levels"},
        {0, 0, 0.5f, 7, 2, 0, 0.5f, 1, 2, "", "equal bounds: one level, no remainder test"},
        {0, 1, 0.0f, 7, 2, 1, 1.0f, 1, 1, single_level_fallback("  increment           =    0.000"),
         "a zero increment"},
        {0, 1, -0.1f, 7, 2, 1, 1.0f, 1, 1, single_level_fallback("  increment           =   -0.100"),
         "an increment away from the final value"},
        {0, 1, 0.25f, 7, 7, 1, 0.25f, 5, 2,
         warning_head_of("sclevel2") + lines({
             " Calculation type =    7",
             " ==> Unknown",
             " ==> RESETTING TYPE TO USE INCREMENT",
             " Calculation type =    2",
         }) + transcript::kWarningTail,
         "an unknown type becomes 2"},
        {0, 1, 0.25f, 3, 4, 1, 0.25f, 1, 4,
         warning_head_of("sclevel2") + lines({
             " Single level:",
             "  Calculation type    =    4",
             "  nb of levels        =    3",
             "  initial             =    0.000",
             "  final               =    1.000",
             "  increment           =    0.250",
             " ==> RESETTING:",
             "  Nb of levels        =    1",
         }) + transcript::kWarningTail,
         "a single level with three levels"},
        {0, 1, 1e-12f, 3, 3, 1, 1.0f, 1, 1,
         single_level_fallback("  increment           =    0.000", "  Calculation type    =    3"),
         "more levels than a 32-bit count holds: no count, a single level"},
        {0, 1, nan, 3, 2, 1, 1.0f, 1, 1, single_level_fallback("  increment           =      NaN"),
         "an increment that is not a number"},
        {0, inf, inf, 3, 2, inf, 1.0f, 1, 1,
         error_head_of("sclevel2") + lines({
             " Levels computed from increment:",
             "  Calculation type    =    2",
             "  initial             =    0.000",
             "  final               = Infinity",
             "  increment           = Infinity",
             " ==> INCONSISTENT LOOP",
             " ==> NEED TO CORRECT IT",
             " ==> SETTING SINGLE LEVEL",
             "  Nb of levels        =    1",
             "  Calculation type    =    1",
         }) + transcript::kErrorTail + lines({
             " **************************************************",
             " **************************************************",
             " ***                                            ***",
             " ***          subroutine   real2charf1          ***",
             " ***                                            ***",
             " ***                   ERROR                    ***",
             " ***                                            ***",
             " **************************************************",
             " **************************************************",
             " Cannot get size of real =                       Infinity",
             " set n before =                    4 set nchar =                    8 Watch for NaN or +/-Inf in output ?",
         }) + transcript::kErrorTail,
         "an infinite range by an infinite increment has no count: a single level (and the stored text of the "
         "infinite final value is reported by the conversion)"},
    };
    for (const auto& c : cases) {
        float i = c.i;
        float f = c.f;
        float d = c.d;
        std::int32_t n = c.n;
        std::int32_t type = c.type;
        std::string name = blank_padded("z", 35);
        feed_pauses_of(c.output);
        // ending_of yields no status when the call returns, so no row's warning or error may end
        // the run.
        EXPECT_EQ(ending_of([&] { sclevel2(i, f, d, n, type, name, 1); }), std::nullopt) << c.why;
        EXPECT_EQ(take_output(), c.output) << c.why;
        EXPECT_TRUE(input_used_up()) << "every pause reads its line: " << c.why;
        EXPECT_EQ(i, c.i) << c.why;
        EXPECT_EQ(f, c.final_f) << c.why;
        EXPECT_EQ(d, c.final_d) << c.why;
        EXPECT_EQ(n, c.final_n) << c.why;
        EXPECT_EQ(type, c.final_type) << c.why;
        // The record holds the same completed values as the arguments.
        EXPECT_EQ(plevblock.plevf, c.final_f) << c.why;
        EXPECT_EQ(plevblock.plevd, c.final_d) << c.why;
        EXPECT_EQ(plevblock.nplev, c.final_n) << c.why;
    }
}

// The arguments of one sclevel2 call.
struct menu_call {
    // The same values mode 5 stores as defaults: 0 to 1 by 0.1, 11 levels, type 1, with the
    // 8-character name the menu shows.
    float i = 0.0f, f = 1.0f, d = 0.1f;
    std::int32_t n = 11, type = 1;
    std::string name = blank_padded("level", 8);
    // inter defaults to 0, the menu mode.
    void run(std::int32_t inter = 0) { sclevel2(i, f, d, n, type, name, inter); }
};

TEST_F(LevelParameters, DefaultsAreStoredSilentlyWithTheirTexts)
{
    // Every argument starts far from the defaults and the name has 35 characters, so each
    // overwrite by mode 5 is visible.
    menu_call call{9.0f, 9.0f, 9.0f, 9, 9, std::string(35, 'x')};
    call.run(5);
    EXPECT_EQ(take_output(), "");
    EXPECT_EQ(call.i, 0.0f);
    EXPECT_EQ(call.f, 1.0f);
    EXPECT_EQ(call.d, 0.1f);
    EXPECT_EQ(call.n, 11);
    EXPECT_EQ(call.type, 1);
    // The default name fills the caller's whole 35-character buffer, blank padded.
    EXPECT_EQ(call.name, blank_padded("level", 35));
    EXPECT_EQ(plevblock.plevname, "level");
    // Info prints each value with three decimals and pads with blanks; the title puts the name in
    // front of it.
    EXPECT_EQ(plevblock.plevinfo, " init = 0.000 final = 1.000 inc = 0.100            ");
    EXPECT_EQ(plevblock.plevtitle, "level init = 0.000 final = 1.000 inc = 0.100            ");
}

TEST_F(LevelParameters, ModeThreeRunsTheRuleOnTheRecordWithTheCallersType)
{
    // Mode 3 takes i, f and n from the record and type 1 from the caller, so d becomes (10 -
    // -1)/(3 - 1) = 5.5.
    plevblock.plevi = -1.0f;
    plevblock.plevf = 10.0f;
    plevblock.plevd = 0.3f;
    plevblock.nplev = 3;
    assign_text(plevblock.plevname, "abc");
    menu_call call{9.0f, 9.0f, 9.0f, 9, 1, std::string(8, '?')};
    call.run(3);
    EXPECT_EQ(take_output(), "");
    // The record's name is copied into the caller's 8-character name, blank padded.
    EXPECT_EQ(call.name, "abc     ");
    EXPECT_EQ(call.d, 5.5f) << "three levels from -1 to 10";
    EXPECT_EQ(plevblock.plevd, 5.5f);
    EXPECT_EQ(plevblock.plevinfo, " init = -1.000 final = 10.000 inc = 5.500          ");
    EXPECT_EQ(plevblock.plevtitle, "abc init = -1.000 final = 10.000 inc = 5.500            ")
        << "the trimmed name runs straight into the values";
}

// Each value argument is already formatted and right-aligned; the single level line repeats the
// initial value, and the name defaults to the padded "level".
std::string level_menu(const std::string& type, const std::string& i, const std::string& f, const std::string& d,
                       const std::string& n, const std::string& name = "level   ")
{
    return transcript::menu_head(" @ subroutine sclevel2              v4.1 2015-11-16") + lines({
        " -------------------------------------------",
        "          CURVES LEVEL PARAMETER",
        " -------------------------------------------",
        " level name       : " + name,
        " Calculation type = " + type,
        " level initial value ...........10 " + i,
        " level final   value ...........11 " + f,
        " level increment ...............12 " + d,
        " modify init, final & inc ......13",
        " nb of level curves ............14 " + n,
        " modify init, final & nb .......15",
        " single level value ............20 " + i,
    }) + menu_exit;
}

// One mode: inter, the fed input, the expected transcript, and the i, f, d and n expected in
// plevblock.
struct mode_case {
    std::int32_t inter;
    std::string input;
    std::string output;
    float i, f, d;
    std::int32_t n;
    const char* why;
};

TEST_F(LevelParameters, EveryModeIsAccepted)
{
    const std::string callers_menu = level_menu("   1", "   5.000", "   6.000", "   0.500", "   3", "mine    ");
    // Both record and caller hold d 9.0, so the rule's recomputation shows: the caller's 5 to 6
    // over 3 levels gives 0.5, the record's 2 to 4 over 3 levels gives 1.0. Each menu row feeds
    // one empty line, which takes choice 99.
    const mode_case cases[] = {
        {7, "", "", 5, 6, 0.5f, 3, "other odd modes act as 1: the caller's values"},
        {-1, "", "", 5, 6, 0.5f, 3, "negative odd modes too"},
        {8, "\n", callers_menu + choice_99, 5, 6, 0.5f, 3, "other even modes act as 0: the menu"},
        {-2, "\n", callers_menu + choice_99, 5, 6, 0.5f, 3, "negative even modes too"},
        {2, "\n", level_menu("   1", "   2.000", "   4.000", "   1.000", "   3", "rec     ") + choice_99, 2, 4, 1.0f,
         3, "mode 2: the record with the caller's type, then the menu"},
        {4, "\n", level_menu("   1", "   0.000", "   1.000", "   0.100", "  11") + choice_99, 0, 1, 0.1f, 11,
         "mode 4: the defaults, then the menu"},
    };
    for (const auto& c : cases) {
        // Reset for every row, since the previous row's mode wrote the record.
        plevblock.plevi = 2.0f;
        plevblock.plevf = 4.0f;
        plevblock.plevd = 9.0f;
        plevblock.nplev = 3;
        assign_text(plevblock.plevname, "rec");
        menu_call call{5.0f, 6.0f, 9.0f, 3, 1, blank_padded("mine", 8)};
        feed(c.input);
        call.run(c.inter);
        EXPECT_EQ(take_output(), c.output) << c.why;
        EXPECT_TRUE(input_used_up()) << c.why;
        EXPECT_EQ(plevblock.plevi, c.i) << c.why;
        EXPECT_EQ(plevblock.plevf, c.f) << c.why;
        EXPECT_EQ(plevblock.plevd, c.d) << c.why;
        EXPECT_EQ(plevblock.nplev, c.n) << c.why;
    }
}

TEST_F(LevelParameters, MenuRefusesAZeroIncrementButTakesANegativeOne)
{
    // 12 picks the increment; 0 is refused with a warning and its pause; -0.5 is taken by the
    // prompt; an empty line passes the fallback error's pause; the last one exits.
    feed(lines({"12", "0", "", "-0.5", "", ""}));
    menu_call call;
    call.run();
    // The refused 0 becomes the prompt default the second time; -0.5 points away from f = 1, so
    // the rule falls back to one level with d 1.0 and type 1.
    EXPECT_EQ(take_output(),
              level_menu("   1", "   0.000", "   1.000", "   0.100", "  11") + choice_of("12") +
                  prompt_of("level increment value >0<", "0.100000    ", " 0.000000E+00") +
                  warning_head_of("sclevel2") + lines({
                      " Increment =    0.000",
                      " Increment MUST be non zero",
                      " ==> BACK TO QUERY",
                  }) + transcript::kWarningTail +
                  prompt_of("level increment value >0<", "0.000000E+00", " -.500000    ") +
                  single_level_fallback("  increment           =   -0.500") +
                  level_menu("   1", "   0.000", "   1.000", "   1.000", "   1") + choice_99);
    EXPECT_EQ(call.n, 1);
    EXPECT_EQ(call.d, 1.0f);
    EXPECT_EQ(call.type, 1);
}

TEST_F(LevelParameters, MenuSingleLevelKeepsItsFinalValueAfterANewInitialOne)
{
    // 20 then 2.5 sets a single level; 10 then 1 moves the initial value; the empty line exits.
    feed(lines({"20", "2.5", "10", "1", ""}));
    menu_call call;
    call.run();
    // Code 20 sets i and f to 2.5, n to 1, d to 1.0 and type 4; a new initial value of 1 leaves f
    // at 2.5 because type 4 keeps one level.
    EXPECT_EQ(take_output(),
              level_menu("   1", "   0.000", "   1.000", "   0.100", "  11") + choice_of("20") +
                  prompt_of("single level value", "0.000000E+00", "  2.50000    ") +
                  level_menu("   4", "   2.500", "   2.500", "   1.000", "   1") + choice_of("10") +
                  prompt_of("level initial value", " 2.50000    ", "  1.00000    ") +
                  level_menu("   4", "   1.000", "   2.500", "   1.000", "   1") + choice_99);
    EXPECT_EQ(call.type, 4) << "the caller's type variable";
    EXPECT_EQ(plevblock.plevi, 1.0f);
    EXPECT_EQ(plevblock.plevf, 2.5f);
    EXPECT_EQ(plevblock.plevd, 1.0f);
    EXPECT_EQ(plevblock.nplev, 1);
}

TEST_F(LevelParameters, MenuRunsTheRuleAfterEveryOtherCode)
{
    // 14 with 0 refused and paused, then 3; 15 with 1, 1 and 2; 77 with no meaning; 11 with 3; 13
    // with 1, 5 and 0.5; the empty line exits.
    feed(lines({"14", "0", "", "3", "15", "1", "", "2", "77", "11", "3", "13", "", "5", "0.5", ""}));
    menu_call call;
    call.run();
    // Three levels over [0,1] give d 0.5; equal bounds over 2 levels give d 0; moving f to 3 gives
    // d 2.0 for the same 2 levels; code 13 switches to type 2 and counts 4/0.5+1 = 9 levels, while
    // 77 only redraws the menu.
    EXPECT_EQ(take_output(),
              level_menu("   1", "   0.000", "   1.000", "   0.100", "  11") + choice_of("14") +
                  prompt_of("nb of level curves", "          11", "            0") + warning_head_of("sclevel2") +
                  lines({
                      " Nb of level curves =    0",
                      " MUST BE > 0",
                      " ==> BACK TO QUERY",
                  }) + transcript::kWarningTail + prompt_of("nb of level curves", "           0", "            3") +
                  level_menu("   1", "   0.000", "   1.000", "   0.500", "   3") + choice_of("15") +
                  prompt_of("level initial value", "0.000000E+00", "  1.00000    ") +
                  prompt_of("level final value", " 1.00000    ", "  1.00000    ") +
                  prompt_of("nb of level curves", "           3", "            2") +
                  level_menu("   1", "   1.000", "   1.000", "   0.000", "   2") + choice_of("77") +
                  level_menu("   1", "   1.000", "   1.000", "   0.000", "   2") + choice_of("11") +
                  prompt_of("level final value", " 1.00000    ", "  3.00000    ") +
                  level_menu("   1", "   1.000", "   3.000", "   2.000", "   2") + choice_of("13") +
                  prompt_of("level initial value", " 1.00000    ", "  1.00000    ") +
                  prompt_of("level final value", " 3.00000    ", "  5.00000    ") +
                  prompt_of("level increment value >0<", " 2.00000    ", " 0.500000    ") +
                  level_menu("   2", "   1.000", "   5.000", "   0.500", "   9") + choice_99);
    EXPECT_EQ(plevblock.nplev, 9);
    EXPECT_EQ(plevblock.plevd, 0.5f);
    // Code 13 leaves the caller's type at 2.
    EXPECT_EQ(call.type, 2);
    EXPECT_TRUE(input_used_up());
}

TEST_F(LevelParameters, EndOfInputInsideTheMenuEndsTheRun)
{
    // Only code 12 is fed, so its prompt finds no input.
    feed(lines({"12"}));
    menu_call call;
    // Running out of input inside the menu ends the run with status 255.
    EXPECT_EQ(ending_of([&] { call.run(); }), 255);
}

}  // namespace
