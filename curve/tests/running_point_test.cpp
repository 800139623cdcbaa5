/*
 * Checks the running-point setters scptnp, scptif, scptd and scptnam. Each takes a caller's
 * variable and a mode, writes the shared ptblock record and hands the final value back through the
 * reference. In these cases mode 3 loads the caller's variable from the record, mode 5 loads a
 * default, the other odd modes store the caller's value, and the even modes shown open a menu
 * answered from scripted input. scptnp also clamps the count to the 1000-point buffer and resets
 * counts that are not positive to 1 with an error. Each test compares the full transcript, the
 * caller's variables, the record and whether all input was read.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "curve/running_point.h"
#include "curve/tests/curve_fixture.h"
#include "gral/text.h"

namespace {

const std::string scptnp_head = transcript::menu_head(" @ subroutine scptnp                v1.2 2015-11-16");

// The error scptnp gives for a count that is not positive. count_line echoes the count as printed,
// and the count becomes 1.
std::string not_positive_report(const std::string& count_line)
{
    return error_head_of("scptnp") + lines({
        count_line,
        " ===> UPSTREAM PROBLEM ?",
        " Increment inconsistent with bounds ?",
        " ===> RESETTING np =       1",
    }) + transcript::kErrorTail;
}
const std::string one_point_report = warning_head_of("scptnp") + lines({
    " nb of points =       1",
    " ===> WILL PLOT ONLY ONE POINT",
}) + transcript::kWarningTail;
// The announcement printed when scptnp loads its default of 11 points.
const std::string initializing = scptnp_head + lines({" INITIALIZING NUMBER OF POINTS TO:      11"});

using RunningPoint = CurveTest;

// One scptnp case: npa is passed in with mode inter while the record holds stored. corrected is
// what both npa and the record's np must hold afterwards.
struct count_case {
    std::int32_t npa;
    std::int32_t inter;
    std::int32_t stored;  // np before the call
    std::string output;
    std::int32_t corrected;
    const char* why;
};

TEST_F(RunningPoint, ScptnpKeepsTheCountWithinTheCurveBuffer)
{
    // Mode 1 warns of a single point, and mode 7 does not. Counts of 0 or below become 1 with an
    // error, and 1001 is cut to 1000. Mode 3 ignores npa and returns the record's count, so a
    // stored 0 is corrected too, while mode 5 ignores both and loads 11.
    const count_case cases[] = {
        {0, 1, 7, not_positive_report(" nb of points np =       0"), 1, "no point: the error, not the one-point warning"},
        {-5, 9, 7, not_positive_report(" nb of points np =      -5"), 1, "other odd modes keep the caller's count"},
        {-4, -1, 7, not_positive_report(" nb of points np =      -4"), 1, "negative odd modes are odd"},
        {1, 1, 7, one_point_report, 1, "the drawers' mode warns of a single point"},
        {1, 7, 7, "", 1, "mode 7 passes one point silently"},
        {1001, 7, 7,
         warning_head_of("scptnp") + lines({
             " nb of points =    1001 > curve buffer size =    1000",
             " ===> reset nb of points =    1000",
             " ===> WILL NOT PLOT ALL THE DATA",
         }) + transcript::kWarningTail,
         1000, "the buffer limit applies in every mode"},
        {1000, 1, 7, "", 1000, "a full buffer passes silently"},
        {2, 1, 7, "", 2, "two points pass silently"},
        {500, 3, 0, not_positive_report(" nb of points np =       0"), 1, "mode 3 loads the count of program start"},
        {500, 3, 42, "", 42, "mode 3 returns the stored count"},
        {500, 5, 42, initializing, 11, "mode 5 announces the default"},
    };
    for (const auto& c : cases) {
        ptblock = ptblock_record{};
        ptblock.np = c.stored;
        // pti is set so that a write to any field other than np would show.
        ptblock.pti = 3.0f;
        feed_pauses_of(c.output);
        // A copy, since scptnp writes the final count back into its first argument.
        std::int32_t npa = c.npa;
        scptnp(npa, c.inter);
        EXPECT_EQ(take_output(), c.output) << c.npa << " in mode " << c.inter << ": " << c.why;
        EXPECT_TRUE(input_used_up()) << "every pause reads its line: " << c.why;
        EXPECT_EQ(npa, c.corrected) << c.why;
        EXPECT_EQ(ptblock.np, c.corrected) << c.why;
        EXPECT_EQ(ptblock.pti, 3.0f) << "scptnp writes np only";
    }
}

// The scptnp menu as the modes that open it show it, with the count and segment fields
// preformatted by the caller.
std::string scptnp_menu(const std::string& count, const std::string& segments)
{
    return scptnp_head + lines({
        " -------------------------------------------",
        " RUNNING POINT PARAMETERS:                  ",
        " -------------------------------------------",
        " max nb of points ................    1000",
        " nb of points ..................10 " + count,
        " nb of segments .................. " + segments,
    }) + menu_exit;
}

TEST_F(RunningPoint, ScptnpMenuStartsFromTheDefaultAndChecksTheAnswer)
{
    // Answers: item 10, the out-of-range 1001 and the error's pause. Then 1, a blank to leave the
    // menu, and one for the one-point warning's pause.
    feed(lines({"10", "1001", "", "1", "", ""}));
    std::int32_t npa = 500;
    // Mode 4 first loads the default 11 and announces it, so the menu and the prompt's default
    // start from 11 rather than the 500 passed in.
    scptnp(npa, 4);
    const std::string count_prompt = lines({
        " ..........................................",
        " Enter nb of pts per curve",
        " inside  [1,1000]",
        " or return for default value",
        " Default =           11",
    });
    EXPECT_EQ(take_output(), initializing + scptnp_menu("     11", "     10") + choice_of("10") + count_prompt +
                                 error_head_of("inintegvind") + lines({
                                     " nb of pts per curve =         1001",
                                     " outside [1,1000]",
                                 }) + transcript::kErrorTail + count_prompt + lines({
                                     " New value =             1",
                                     " ..........................................",
                                 }) + scptnp_menu("      1", "      0") + choice_99 + one_point_report);
    EXPECT_EQ(npa, 1);
    EXPECT_EQ(ptblock.np, 1);
    EXPECT_TRUE(input_used_up());
}

struct menu_mode_case {
    std::int32_t npa;
    std::int32_t inter;
    std::string input;  // 99 at the menu, then a line for each pause
    std::string output;
    const char* why;
};

TEST_F(RunningPoint, ScptnpMenuOpensInEveryEvenModeOnTheCallersCount)
{
    // The even modes here open the menu on the caller's count, 1 with 0 segments. Afterwards modes
    // 0 and 8 give the one-point warning and 6 does not. The lowest int32 count shows asterisks in
    // both fields and is reset to 1 after the menu.
    const menu_mode_case cases[] = {
        {1, 6, "\n", scptnp_menu("      1", "      0") + choice_99, "mode 6 skips the one-point warning"},
        {1, 0, "\n\n", scptnp_menu("      1", "      0") + choice_99 + one_point_report, "mode 0 warns"},
        {1, 8, "\n\n", scptnp_menu("      1", "      0") + choice_99 + one_point_report, "other even modes act as 0"},
        {std::numeric_limits<std::int32_t>::min(), -2, "\n\n",
         scptnp_menu("*******", "*******") + choice_99 + not_positive_report(" nb of points np = *******"),
         "the lowest count has no count of segments below it"},
    };
    for (const auto& c : cases) {
        // np is set to 42 so a case passes only if scptnp writes the record with the menu's
        // result.
        ptblock.np = 42;
        feed(c.input);
        std::int32_t npa = c.npa;
        scptnp(npa, c.inter);
        EXPECT_EQ(take_output(), c.output) << c.why;
        EXPECT_EQ(ptblock.np, npa) << c.why;
        EXPECT_TRUE(input_used_up()) << c.why;
    }
}

TEST_F(RunningPoint, ValuesStartFromCallerRecordOrDefaultsAndAreStoredUnchecked)
{
    // The record is filled with other values first, so each mode's effect on the record or on the
    // caller's variable can be told apart.
    ptblock.pti = 4.0f;
    ptblock.ptf = 5.0f;
    ptblock.ptd = 6.0f;
    assign_text(ptblock.ptname, "Theta");

    float ptia = 2.0f;
    float ptfa = 1.0f;
    // Mode 1 stores an initial 2 above a final 1 as given. Mode 5 then sets the caller's variables
    // to the defaults 0 and 1, and mode 3 copies the record's bounds into them.
    scptif(ptia, ptfa, 1);
    EXPECT_EQ(ptblock.pti, 2.0f) << "initial above final is stored unchanged";
    EXPECT_EQ(ptblock.ptf, 1.0f);
    scptif(ptia, ptfa, 5);
    EXPECT_EQ(ptia, 0.0f);
    EXPECT_EQ(ptfa, 1.0f);
    ptblock.pti = 4.0f;
    scptif(ptia, ptfa, 3);
    EXPECT_EQ(ptia, 4.0f);
    EXPECT_EQ(ptfa, 1.0f);

    float ptda = -0.5f;
    // Mode 11 stores -0.5 as given, mode 5 gives the default 0.1, and mode 3 reads back the
    // record's 6.
    scptd(ptda, 11);
    EXPECT_EQ(ptblock.ptd, -0.5f) << "a negative increment is stored unchanged";
    scptd(ptda, 5);
    EXPECT_EQ(ptda, 0.1f);
    ptblock.ptd = 6.0f;
    scptd(ptda, 3);
    EXPECT_EQ(ptda, 6.0f);

    std::string long_name(35, 'x');
    // The default name is padded or cut to the caller's text length. The record keeps its first
    // five characters in these cases, padded with blanks, and mode 3 pads the record's name back
    // out to eight.
    scptnam(long_name, 5);
    EXPECT_EQ(long_name, "Point.parameter                    ");
    EXPECT_EQ(ptblock.ptname, "Point");
    std::string short_name = blank_padded("Pt", 35);
    scptnam(short_name, 1);
    EXPECT_EQ(ptblock.ptname, "Pt   ");
    std::string three(3, '?');
    scptnam(three, 5);
    EXPECT_EQ(three, "Poi") << "the default is cut to the caller's text";
    EXPECT_EQ(ptblock.ptname, "Poi  ");
    std::string from_record(8, '?');
    scptnam(from_record, 3);
    EXPECT_EQ(from_record, "Poi     ");

    EXPECT_EQ(take_output(), "") << "these setters never speak outside their menus";
}

const std::string value_menu_rules_title = lines({
    " -------------------------------------------",
    " RUNNING POINT parameters :                 ",
    " -------------------------------------------",
});
TEST_F(RunningPoint, ScptifMenuAsksEachBound)
{
    ptblock.pti = 0.5f;
    ptblock.ptf = 12345.0f;
    // Answers: item 10 with 2.5, item 11 with a blank that keeps 12345, then a blank to leave.
    // 12345 does not fit the menu's field and shows as asterisks.
    feed(lines({"10", "2.5", "11", "", ""}));
    float ptia = 9.0f;
    float ptfa = 9.0f;
    scptif(ptia, ptfa, 2);
    const std::string head =
        transcript::menu_head(" @ subroutine scptif                v1.1 2015-11-16") + value_menu_rules_title;
    EXPECT_EQ(take_output(), head + lines({
                                 " initial value .................10    0.500",
                                 " final   value .................11 ********",
                             }) + menu_exit + choice_of("10") +
                                 prompt_of("initial value", "0.500000    ", "  2.50000    ") + head + lines({
                                 " initial value .................10    2.500",
                                 " final   value .................11 ********",
                             }) + menu_exit + choice_of("11") +
                                 prompt_of("final value", " 12345.0    ", "  12345.0    ") + head + lines({
                                 " initial value .................10    2.500",
                                 " final   value .................11 ********",
                             }) + menu_exit + choice_99);
    EXPECT_EQ(ptblock.pti, 2.5f);
    EXPECT_EQ(ptblock.ptf, 12345.0f);
    EXPECT_EQ(ptia, 2.5f);
}

TEST_F(RunningPoint, ScptdMenuShowsAWideIncrementAsAsterisks)
{
    ptblock.ptd = -1000.0f;
    // Answers: item 10 with -0.25, then 7, which is no item and only shows the menu again, then a
    // blank to leave. -1000 does not fit the field and shows as asterisks.
    feed(lines({"10", "-0.25", "7", ""}));
    float ptda = 9.0f;
    scptd(ptda, 2);
    const std::string head =
        transcript::menu_head(" @ subroutine scptd                 v1.1 2015-11-16") + value_menu_rules_title;
    const std::string after = head + lines({" increment .....................10   -0.250"}) + menu_exit;
    EXPECT_EQ(take_output(), head + lines({" increment .....................10 ********"}) + menu_exit +
                                 choice_of("10") + prompt_of("increment", "-1000.00    ", " -.250000    ") + after + choice_of("7") + after + choice_99);
    EXPECT_EQ(ptblock.ptd, -0.25f);
}

TEST_F(RunningPoint, ScptnamMenuOpensInNegativeEvenModes)
{
    // Mode -2 opens the name menu. The answer is padded to the caller's 35 characters while the
    // record holds Theta.
    feed(lines({"10", "Theta", ""}));
    std::string name(35, ' ');
    scptnam(name, -2);
    const std::string head =
        transcript::menu_head(" @ subroutine scptnam               v1.1 2015-11-16") + value_menu_rules_title;
    EXPECT_EQ(take_output(), head + lines({" name ..........................10                                    "}) +
                                 menu_exit + choice_of("10") +
                                 prompt_of("running point parameter name", " ", blank_padded("Theta", 35)) + head + lines({" name ..........................10 Theta                              "}) +
                                 menu_exit + choice_99);
    EXPECT_EQ(name, blank_padded("Theta", 35));
    EXPECT_EQ(ptblock.ptname, "Theta");
}

TEST_F(RunningPoint, EndOfInputInsideAMenuEndsTheRun)
{
    std::int32_t npa = 5;
    float a = 0.0f;
    float b = 1.0f;
    std::string name(5, ' ');
    // Each call opens a menu in its mode; item 10 is read, and its prompt then finds no input.
    const std::function<void()> menus[] = {
        [&] { scptnp(npa, 0); },
        [&] { scptif(a, b, 2); },
        [&] { scptd(a, 4); },
        [&] { scptnam(name, 6); },
    };
    for (const auto& menu : menus) {
        feed(lines({"10"}));
        EXPECT_EQ(ending_of(menu), 255);
        // Clears the transcript so the next menu starts from empty output.
        take_output();
    }
}

}  // namespace
