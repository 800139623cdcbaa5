#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "curve/level_param.h"
#include "curve/tests/curve_fixture.h"
#include "gral/text.h"

namespace {

const std::string sclevel2_warning_head = lines({
    " //////////////////////////////////////////////////",
    " ///          subroutine   sclevel2             ///",
    " ///                  WARNING                   ///",
    " //////////////////////////////////////////////////",
});
const std::string sclevel2_error_head = lines({
    " **************************************************",
    " **************************************************",
    " ***                                            ***",
    " ***          subroutine   sclevel2             ***",
    " ***                                            ***",
    " ***                   ERROR                    ***",
    " ***                                            ***",
    " **************************************************",
    " **************************************************",
});

std::string single_level_fallback(const std::string& increment_line)
{
    return sclevel2_error_head + lines({
        " Levels computed from increment:",
        "  Calculation type    =    2",
        "  initial             =    0.000",
        "  final               =    1.000",
        increment_line,
        " ==> INCONSISTENT LOOP",
        " ==> NEED TO CORRECT IT",
        " ==> SETTING SINGLE LEVEL",
        "  Nb of levels        =    1",
        "  Calculation type    =    1",
    }) + error_tail;
}

using LevelParameters = CurveTest;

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
    const level_case cases[] = {
        {0, 1, 9, 11, 1, 1, 0.1f, 11, 1, "", "11 levels from 0 to 1"},
        {0, 1, 9, 1, 1, 1, 1.0f, 1, 1, "", "one level: increment 1.0 whatever the bounds"},
        {0, 1, 9, 0, 0, 1, 1.0f, 1, 0,
         sclevel2_error_head + lines({
             " Computing increment from nb of curves",
             "  Calculation type =    0",
             "  nb of curves =    0",
             " ==> NEED nb > 0",
             " ==> RESET nb =    1",
         }) + error_tail,
         "no level: one"},
        {0, 1, 0.25f, 0, 2, 1, 0.25f, 5, 2, "", "a whole number of increments"},
        {0, 1, 0.3f, 0, 2, 1, 1.0f / 3.0f, 4, 2,
         sclevel2_warning_head + third_short + lines({" ==> RECOMPUTED:", "  increment =    0.333"}) + warning_tail,
         "a third short: recomputed"},
        {0, 1, 0.3f, 0, 3, 1, 0.3f, 4, 3,
         sclevel2_warning_head + lines({
             " Levels computed from increment:",
             "  Calculation type    =    3",
             "  nb of levels        =    4",
             "  initial             =    0.000",
             "  final               =    1.000",
             "  increment           =    0.300",
             "  remainder/increment =    0.333",
             " ==> large remainder",
             " ==> final level not reached",
         }) + warning_tail,
         "type 3 keeps the increment"},
        {0, 1, 0.10001f, 0, 2, 1, 0.10001f, 11, 2, "", "9.999 counts as 10, the remainder is negative"},
        {0, 1, 0.0999f, 0, 2, 1, 0.1f, 11, 2,
         sclevel2_warning_head + lines({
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
         }) + warning_tail,
         "a hundredth short"},
        {0, 1, 0.09999f, 0, 2, 1, 0.1f, 11, 2, "", "a thousandth short: recomputed silently"},
        {5, 1, -1.0f, 0, 3, 1, -1.0f, 5, 3, "", "decreasing levels"},
        {0, 0, 0.5f, 7, 2, 0, 0.5f, 1, 2, "", "equal bounds: one level, no remainder test"},
        {0, 1, 0.0f, 7, 2, 1, 1.0f, 1, 1, single_level_fallback("  increment           =    0.000"),
         "a zero increment"},
        {0, 1, -0.1f, 7, 2, 1, 1.0f, 1, 1, single_level_fallback("  increment           =   -0.100"),
         "an increment away from the final value"},
        {0, 1, 0.25f, 7, 7, 1, 0.25f, 5, 2,
         sclevel2_warning_head + lines({
             " Calculation type =    7",
             " ==> Unknown",
             " ==> RESETTING TYPE TO USE INCREMENT",
             " Calculation type =    2",
         }) + warning_tail,
         "an unknown type becomes 2"},
        {0, 1, 0.25f, 3, 4, 1, 0.25f, 1, 4,
         sclevel2_warning_head + lines({
             " Single level:",
             "  Calculation type    =    4",
             "  nb of levels        =    3",
             "  initial             =    0.000",
             "  final               =    1.000",
             "  increment           =    0.250",
             " ==> RESETTING:",
             "  Nb of levels        =    1",
         }) + warning_tail,
         "a single level with three levels"},
        {0, 1, 1e-12f, 3, 3, 1, 1e-12f, std::numeric_limits<std::int32_t>::max(), 3,
         sclevel2_warning_head + lines({
             " Levels computed from increment:",
             "  Calculation type    =    3",
             "  nb of levels        = ****",
             "  initial             =    0.000",
             "  final               =    1.000",
             "  increment           =    0.000",
             "  remainder/increment = ********",
             " ==> large remainder",
             " ==> final level not reached",
         }) + warning_tail,
         "more levels than 32 bits count: the largest count, reported"},
        {0, inf, inf, 3, 2, inf, 1.0f, 1, 1,
         sclevel2_error_head + lines({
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
         }) + error_tail + lines({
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
         }) + error_tail,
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
        feed(lines({"", ""}));
        EXPECT_EQ(ending_of([&] { sclevel2(i, f, d, n, type, name, 1); }), std::nullopt) << c.why;
        EXPECT_EQ(take_output(), c.output) << c.why;
        EXPECT_EQ(i, c.i) << c.why;
        EXPECT_EQ(f, c.final_f) << c.why;
        EXPECT_EQ(d, c.final_d) << c.why;
        EXPECT_EQ(n, c.final_n) << c.why;
        EXPECT_EQ(type, c.final_type) << c.why;
        EXPECT_EQ(plevblock.plevf, c.final_f) << c.why;
        EXPECT_EQ(plevblock.plevd, c.final_d) << c.why;
        EXPECT_EQ(plevblock.nplev, c.final_n) << c.why;
    }
}

TEST_F(LevelParameters, DefaultsAreStoredSilentlyWithTheirTexts)
{
    float i = 9.0f;
    float f = 9.0f;
    float d = 9.0f;
    std::int32_t n = 9;
    std::int32_t type = 9;
    std::string name(35, 'x');
    sclevel2(i, f, d, n, type, name, 5);
    EXPECT_EQ(take_output(), "");
    EXPECT_EQ(i, 0.0f);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, 0.1f);
    EXPECT_EQ(n, 11);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(name, blank_padded("level", 35));
    EXPECT_EQ(plevblock.plevname, "level");
    EXPECT_EQ(plevblock.plevinfo, " init = 0.000 final = 1.000 inc = 0.100            ");
    EXPECT_EQ(plevblock.plevtitle, "level init = 0.000 final = 1.000 inc = 0.100            ");
}

TEST_F(LevelParameters, ModeThreeRunsTheRuleOnTheRecordWithTheCallersType)
{
    plevblock.plevi = -1.0f;
    plevblock.plevf = 10.0f;
    plevblock.plevd = 0.3f;
    plevblock.nplev = 3;
    assign_text(plevblock.plevname, "abc");
    float i = 9.0f;
    float f = 9.0f;
    float d = 9.0f;
    std::int32_t n = 9;
    std::int32_t type = 1;
    std::string name(8, '?');
    sclevel2(i, f, d, n, type, name, 3);
    EXPECT_EQ(take_output(), "");
    EXPECT_EQ(name, "abc     ");
    EXPECT_EQ(d, 5.5f) << "three levels from -1 to 10";
    EXPECT_EQ(plevblock.plevd, 5.5f);
    EXPECT_EQ(plevblock.plevinfo, " init = -1.000 final = 10.000 inc = 5.500          ");
    EXPECT_EQ(plevblock.plevtitle, "abc init = -1.000 final = 10.000 inc = 5.500            ")
        << "the trimmed name runs straight into the values";
}

std::string level_menu(const std::string& type, const std::string& i, const std::string& f, const std::string& d,
                       const std::string& n)
{
    return lines({
        " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
        " @ subroutine sclevel2              v4.1 2015-11-16",
        " @=================================================",
        " -------------------------------------------",
        "          CURVES LEVEL PARAMETER",
        " -------------------------------------------",
        " level name       : level   ",
        " Calculation type = " + type,
        " level initial value ...........10 " + i,
        " level final   value ...........11 " + f,
        " level increment ...............12 " + d,
        " modify init, final & inc ......13",
        " nb of level curves ............14 " + n,
        " modify init, final & nb .......15",
        " single level value ............20 " + i,
        " -------------------------------------------",
        " EXIT ..........................99",
    }) + menu_tail;
}

std::string real_prompt(const std::string& question, const std::string& default_line, const std::string& echo_line)
{
    return lines({
        " ..........................................",
        " Enter " + question,
        " or return for default value",
        " Default = " + default_line,
        " New value = " + echo_line,
        " ..........................................",
    });
}

struct menu_call {
    float i = 0.0f, f = 1.0f, d = 0.1f;
    std::int32_t n = 11, type = 1;
    std::string name = blank_padded("level", 8);
    void run() { sclevel2(i, f, d, n, type, name, 0); }
};

TEST_F(LevelParameters, MenuRefusesAZeroIncrementButTakesANegativeOne)
{
    feed(lines({"12", "0", "", "-0.5", "", ""}));
    menu_call call;
    call.run();
    EXPECT_EQ(take_output(),
              level_menu("   1", "   0.000", "   1.000", "   0.100", "  11") + choice_of("12") +
                  real_prompt("level increment value >0<", "0.100000    ", " 0.000000E+00") +
                  sclevel2_warning_head + lines({
                      " Increment =    0.000",
                      " Increment MUST be non zero",
                      " ==> BACK TO QUERY",
                  }) + warning_tail +
                  real_prompt("level increment value >0<", "0.000000E+00", " -.500000    ") +
                  single_level_fallback("  increment           =   -0.500") +
                  level_menu("   1", "   0.000", "   1.000", "   1.000", "   1") + choice_99);
    EXPECT_EQ(call.n, 1);
    EXPECT_EQ(call.d, 1.0f);
    EXPECT_EQ(call.type, 1);
}

TEST_F(LevelParameters, MenuSingleLevelKeepsItsFinalValueAfterANewInitialOne)
{
    feed(lines({"20", "2.5", "10", "1", ""}));
    menu_call call;
    call.run();
    EXPECT_EQ(take_output(),
              level_menu("   1", "   0.000", "   1.000", "   0.100", "  11") + choice_of("20") +
                  real_prompt("single level value", "0.000000E+00", "  2.50000    ") +
                  level_menu("   4", "   2.500", "   2.500", "   1.000", "   1") + choice_of("10") +
                  real_prompt("level initial value", " 2.50000    ", "  1.00000    ") +
                  level_menu("   4", "   1.000", "   2.500", "   1.000", "   1") + choice_99);
    EXPECT_EQ(call.type, 4) << "the caller's type variable";
    EXPECT_EQ(plevblock.plevi, 1.0f);
    EXPECT_EQ(plevblock.plevf, 2.5f);
    EXPECT_EQ(plevblock.plevd, 1.0f);
    EXPECT_EQ(plevblock.nplev, 1);
}

TEST_F(LevelParameters, MenuRunsTheRuleAfterEveryOtherCode)
{
    feed(lines({"14", "0", "", "3", "15", "1", "", "2", "77", "13", "", "5", "0.5", ""}));
    menu_call call;
    call.run();
    const std::string count_prompt = lines({
        " ..........................................",
        " Enter nb of level curves",
        " or return for default value",
    });
    EXPECT_EQ(take_output(),
              level_menu("   1", "   0.000", "   1.000", "   0.100", "  11") + choice_of("14") + count_prompt +
                  lines({
                      " Default =           11",
                      " New value =             0",
                      " ..........................................",
                  }) + sclevel2_warning_head + lines({
                      " Nb of level curves =    0",
                      " MUST BE > 0",
                      " ==> BACK TO QUERY",
                  }) + warning_tail + count_prompt + lines({
                      " Default =            0",
                      " New value =             3",
                      " ..........................................",
                  }) +
                  level_menu("   1", "   0.000", "   1.000", "   0.500", "   3") + choice_of("15") +
                  real_prompt("level initial value", "0.000000E+00", "  1.00000    ") +
                  real_prompt("level final value", " 1.00000    ", "  1.00000    ") + count_prompt + lines({
                      " Default =            3",
                      " New value =             2",
                      " ..........................................",
                  }) +
                  level_menu("   1", "   1.000", "   1.000", "   0.000", "   2") + choice_of("77") +
                  level_menu("   1", "   1.000", "   1.000", "   0.000", "   2") + choice_of("13") +
                  real_prompt("level initial value", " 1.00000    ", "  1.00000    ") +
                  real_prompt("level final value", " 1.00000    ", "  5.00000    ") +
                  real_prompt("level increment value >0<", "0.000000E+00", " 0.500000    ") +
                  level_menu("   2", "   1.000", "   5.000", "   0.500", "   9") + choice_99);
    EXPECT_EQ(plevblock.nplev, 9);
    EXPECT_EQ(plevblock.plevd, 0.5f);
    EXPECT_EQ(call.type, 2);
}

TEST_F(LevelParameters, EndOfInputInsideTheMenuEndsTheRun)
{
    feed(lines({"12"}));
    menu_call call;
    EXPECT_EQ(ending_of([&] { call.run(); }), 255);
}

}  // namespace
