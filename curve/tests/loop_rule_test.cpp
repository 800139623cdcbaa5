/*
 * Checks the loop rule scptend on the shared ptblock record. With calculation type 1 it derives
 * the increment from a given count, with types 2 and 3 it derives the count from a given
 * increment, and it writes the segment count and the describing texts. Each case resets ptblock,
 * feeds the answers that the expected transcript's pauses will read, and calls scptend. It then
 * compares the whole transcript, the unread input and the record fields. Later tests use scripted
 * input to correct a count that is not positive, or a loop that is inconsistent, through the
 * curves menu and its scptnp and scptd submenus, and check that end of input inside that menu ends
 * the run with 255.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "curve/loop_rule.h"
#include "curve/tests/curve_fixture.h"
#include "gral/text.h"

namespace {

using namespace std::string_literals;

// Builds the warning scptend gives for a type it does not know. type_line echoes the type as
// reported, and the closing lines show the fallback to type 1, which derives the increment from
// np.
std::string unknown_type_report(const std::string& type_line)
{
    return warning_head_of("scptend") + lines({
        type_line,
        " ==> Unknown",
        " ==> RESETTING TYPE TO USE NP",
        " Calculation type =      1",
    }) + transcript::kWarningTail;
}

using LoopRule = CurveTest;

// One case for type 1 and its variants. The record's np, pti and ptf go in; ptd and rnseg are the
// increment and segment count expected back, and output is the full expected transcript.
struct count_given_case {
    std::int32_t np;
    float pti;
    float ptf;
    std::int32_t icaltype;
    float ptd;
    float rnseg;
    std::string output;
};

TEST_F(LoopRule, CountGivenDerivesTheIncrement)
{
    // Type 1 gives ptd = (ptf - pti) / (np - 1). Five points over 0 to 2 make 4 segments of 0.5, a
    // single point gives 0 segments and a 0 increment, and 11 points from 2 down to 1 give -0.1.
    // Types 0 and 100 silently derive the same as 101. 104 is reported as type 4, and 5, -1 and
    // that 4 all fall back to the count rule with the same results.
    const count_given_case cases[] = {
        {5, 0.0f, 2.0f, 101, 0.5f, 4.0f, ""},
        {1, 0.0f, 2.0f, 101, 0.0f, 0.0f, ""},
        {1000, 0.0f, 3.14159274f, 101, 3.14159274f / 999.0f, 999.0f, ""},
        {11, 2.0f, 1.0f, 1, -0.1f, 10.0f, ""},  // no direction check when the count is given
        {11, 0.0f, 1.0f, 0, 0.1f, 10.0f, ""},
        {11, 0.0f, 1.0f, 100, 0.1f, 10.0f, ""},
        {11, 0.0f, 1.0f, 5, 0.1f, 10.0f, unknown_type_report(" Calculation type =      5")},
        {11, 0.0f, 1.0f, -1, 0.1f, 10.0f, unknown_type_report(" Calculation type =     -1")},
        {11, 0.0f, 1.0f, 104, 0.1f, 10.0f, unknown_type_report(" Calculation type =      4")},
    };
    for (const auto& c : cases) {
        // The record is reset for each case so no field carries over. ptd is preset to 77 so a
        // case passes only if scptend overwrites it.
        ptblock = ptblock_record{};
        ptblock.np = c.np;
        ptblock.pti = c.pti;
        ptblock.ptf = c.ptf;
        ptblock.ptd = 77.0f;
        // Input is fed from the expected transcript so each pause in it has a line to read. A
        // warning that appears or vanishes then shows up as leftover or missing input as well as
        // in the text.
        feed_pauses_of(c.output);
        scptend(c.icaltype, 1);
        EXPECT_EQ(take_output(), c.output) << "type " << c.icaltype;
        EXPECT_TRUE(input_used_up()) << "every pause reads its line";
        EXPECT_EQ(ptblock.ptd, c.ptd) << "type " << c.icaltype << ", " << c.np << " points";
        // rnp holds the count as a float beside the integer np, and np must come back unchanged.
        EXPECT_EQ(ptblock.rnp, static_cast<float>(c.np));
        EXPECT_EQ(ptblock.rnseg, c.rnseg);
        EXPECT_EQ(ptblock.np, c.np);
    }
}

// One case for types 2 and 3. The bounds and the given increment go in, np and final_ptd are what
// the record must hold afterwards, and why labels the failure message.
struct increment_given_case {
    float pti;
    float ptf;
    float ptd;
    std::int32_t icaltype;
    std::int32_t np;
    float final_ptd;
    std::string output;
    const char* why;
};

TEST_F(LoopRule, IncrementGivenDerivesTheCount)
{
    const float inf = std::numeric_limits<float>::infinity();
    // The report shared by the 0.3 cases. 1 / 0.3 = 3.333, so np = 4, and the fractional part
    // 0.333 of the quotient exceeds the reporting threshold.
    const std::string third_report_lines = lines({
        " np computed from td with:",
        "  mp  =   1000",
        "  np  =      4",
        "  pti =    0.000",
        "  ptf =    1.000",
        "  ptd =    0.300",
        "  remainder/ptd =    0.333",
        " ==> large remainder",
    });
    // The warning scptnp gives when the derived count is a single point; it is printed before
    // scptend's own report.
    const std::string one_point = warning_head_of("scptnp") + lines({
        " nb of points =       1",
        " ===> WILL PLOT ONLY ONE POINT",
    }) + transcript::kWarningTail;
    // Type 2 replaces an increment that leaves a remainder with (ptf - pti) / (np - 1); type 3
    // keeps it and says the final point is not reached. A fractional part of 0.0000298 leaves the
    // increment alone, 0.0000501 and 0.001 adjust it silently under type 2, and 0.002 is reported.
    // Counts above the 1000-point buffer are first clamped by scptnp. A quotient that is not a
    // number, from infinite bounds, leaves np at 0 for scptnp to reset to 1.
    const increment_given_case cases[] = {
        {0.0f, 1.0f, 0.1f, 2, 11, 0.1f, "", "quotient 10: no remainder"},
        {0.0f, 1.0f, 0.3f, 2,  4, 1.0f / 3.0f,
         warning_head_of("scptend") + lines({" Calculation type =      2"}) + third_report_lines +
             lines({" RECOMPUTED VALUE:", "  ptd =    0.333"}) + transcript::kWarningTail,
         "a third of an increment short: recomputed and reported"},
        {0.0f, 1.0f, 0.3f, 3, 4, 0.3f,
         warning_head_of("scptend") + lines({" Calculation type =      3"}) + third_report_lines +
             lines({" ==> final point is not reached"}) + transcript::kWarningTail,
         "type 3 keeps its increment"},
        {0.0f, 0.99985f, 0.1f, 2, 11, 0.1f, "", "9.9985 counts as 10; the last point passes ptf"},
        {0.0f, 1.0f, 0.0999997f, 2, 11, 0.0999997f, "", "remainder 0.0000298: below the adjusting threshold"},
        {0.0f, 1.0f, 0.0999995f, 2, 11, 0.1f, "", "remainder 0.0000501: just above it, adjusted without a word"},
        {0.0f, 1.0f, 0.09999f, 2, 11, 0.1f, "", "remainder 0.0009997 (0.0010001 in exact arithmetic): silent"},
        {0.0f, 1.0f, 0.09999f, 3, 11, 0.09999f, "", "type 3 keeps it, and says nothing either"},
        {0.0f, 1.0f, 0.09998f, 2, 11, 0.1f,
         warning_head_of("scptend") + lines({
             " Calculation type =      2",
             " np computed from td with:",
             "  mp  =   1000",
             "  np  =     11",
             "  pti =    0.000",
             "  ptf =    1.000",
             "  ptd =    0.100",
             "  remainder/ptd =    0.002",
             " ==> large remainder",
             " RECOMPUTED VALUE:",
             "  ptd =    0.100",
         }) + transcript::kWarningTail,
         "remainder 0.002: above the reporting threshold"},
        {0.0f, 1.0f, 0.001f, 2, 1000, 1.0f / 999.0f,
         warning_head_of("scptnp") + lines({
             " nb of points =    1001 > curve buffer size =    1000",
             " ===> reset nb of points =    1000",
             " ===> WILL NOT PLOT ALL THE DATA",
         }) + transcript::kWarningTail + warning_head_of("scptend") + lines({
             " Calculation type =      2",
             " np computed from td with:",
             "  mp  =   1000",
             "  np  =   1000",
             "  pti =    0.000",
             "  ptf =    1.000",
             "  ptd =    0.001",
             "  remainder/ptd =    1.000",
             " ==> large remainder",
             " RECOMPUTED VALUE:",
             "  ptd =    0.001",
         }) + transcript::kWarningTail,
         "1001 points clamped to the buffer, then the remainder"},
        {0.0f, 1.0f, 1e-12f, 3, 1000, 1e-12f,
         warning_head_of("scptnp") + lines({
             " nb of points = ******* > curve buffer size =    1000",
             " ===> reset nb of points =    1000",
             " ===> WILL NOT PLOT ALL THE DATA",
         }) + transcript::kWarningTail + warning_head_of("scptend") + lines({
             " Calculation type =      3",
             " np computed from td with:",
             "  mp  =   1000",
             "  np  =   1000",
             "  pti =    0.000",
             "  ptf =    1.000",
             "  ptd =    0.000",
             "  remainder/ptd = ********",
             " ==> large remainder",
             " ==> final point is not reached",
         }) + transcript::kWarningTail,
         "a count beyond 32 bits is clamped like any count above the buffer"},
        {1.0f, 0.0f, -0.1f, 2, 11, -0.1f, "", "a decreasing loop"},
        {0.5f, 0.5f, 0.25f, 2, 1, 0.25f, one_point, "equal bounds: one point, the increment kept"},
        {0.0f, 0.5f, 1.0f, 2, 1, 0.0f,
         one_point + warning_head_of("scptend") + lines({
             " Calculation type =      2",
             " np computed from td with:",
             "  mp  =   1000",
             "  np  =      1",
             "  pti =    0.000",
             "  ptf =    0.500",
             "  ptd =    1.000",
             "  remainder/ptd =    0.500",
             " ==> large remainder",
             " RECOMPUTED VALUE:",
             "  ptd =    0.000",
         }) + transcript::kWarningTail,
         "one point half an increment short: no increment at all"},
        {inf, inf, 1.0f, 2, 1, 1.0f,
         lines({
             " **************************************************",
             " **************************************************",
             " ***                                            ***",
             " ***          subroutine   scptnp               ***",
             " ***                                            ***",
             " ***                   ERROR                    ***",
             " ***                                            ***",
             " **************************************************",
             " **************************************************",
             " nb of points np =       0",
             " ===> UPSTREAM PROBLEM ?",
             " Increment inconsistent with bounds ?",
             " ===> RESETTING np =       1",
         }) + transcript::kErrorTail,
         "a quotient that is not a number has no count: one point"},
    };
    // Only pti, ptf and ptd are set. np starts at 0 from the reset, so any count in the record
    // comes from scptend.
    for (const auto& c : cases) {
        ptblock = ptblock_record{};
        ptblock.pti = c.pti;
        ptblock.ptf = c.ptf;
        ptblock.ptd = c.ptd;
        feed_pauses_of(c.output);
        scptend(c.icaltype, 1);
        EXPECT_EQ(take_output(), c.output) << c.why;
        EXPECT_TRUE(input_used_up()) << "every pause reads its line: " << c.why;
        EXPECT_EQ(ptblock.np, c.np) << c.why;
        EXPECT_EQ(ptblock.ptd, c.final_ptd) << c.why;
        // Whatever path sets np, including the clamp and the reset, the segment count follows as
        // np - 1, which is 0 for a single point.
        EXPECT_EQ(ptblock.rnseg, static_cast<float>(c.np - 1)) << c.why;
    }
}

TEST_F(LoopRule, TextsDescribeTheFinalIncrementUnlessSwitchedOff)
{
    // Type 1 writes ptinfo from the bounds and the derived increment, and pttitle as the name
    // followed by that text; 11 points from 2 down to 1 give inc = -0.1.
    ptblock.np = 11;
    ptblock.pti = 2.0f;
    ptblock.ptf = 1.0f;
    assign_text(ptblock.ptname, "Point");
    scptend(1, 1);
    EXPECT_EQ(ptblock.ptinfo, " init =  2.000000 final =  1.000000 inc = -0.100000");
    EXPECT_EQ(ptblock.pttitle, "Point init =  2.000000 final =  1.000000 inc = -0.100000");

    ptblock.pti = 0.0f;
    ptblock.ptf = 1.0f;
    ptblock.ptd = 0.3f;
    assign_text(ptblock.ptname, " ");
    // This line is read by the pause after the large-remainder warning. The texts then show the
    // recomputed 0.333333, not the 0.3 given, and the all-blank name adds a single blank to
    // pttitle.
    feed(lines({""}));
    scptend(2, 1);
    EXPECT_EQ(ptblock.ptinfo, " init =  0.000000 final =  1.000000 inc =  0.333333");
    EXPECT_EQ(ptblock.pttitle, "  init =  0.000000 final =  1.000000 inc =  0.333333    ")
        << "an all-blank name gives one blank";

    ptblock.ptd = 0.3f;
    feed(lines({""}));
    // With 102 the increment is still recomputed to a third, but the texts must match those the
    // previous call left.
    scptend(102, 1);
    EXPECT_EQ(ptblock.ptd, 1.0f / 3.0f);
    EXPECT_EQ(ptblock.ptinfo, " init =  0.000000 final =  1.000000 inc =  0.333333") << "kept as it was";
    EXPECT_EQ(ptblock.pttitle, "  init =  0.000000 final =  1.000000 inc =  0.333333    ");
}

// The curves menu as scptend opens it on program-start records but the
// running point's lines.
std::string curves_menu(const std::string& np, const std::string& rnseg, const std::string& ptf,
                        const std::string& ptd, const std::string& name)
{
    // The fixed-parameter and level sections show zero values. The running point's section takes
    // np, rnseg, ptf, ptd and the name as preformatted fields, with the initial value shown as 0.
    return curves_menu_of(lines({
                              " current nb of fixed params ...100      0",
                              " current fixed parameters:",
                              " name       value     type   index",
                          }),
                          lines({
                              " nb of level curves ...........200      0",
                              " level initial value ..........210    0.000",
                              " level final   value ..........210    0.000",
                              " level increment ..............210    0.000",
                              " single level value ...........210    0.000",
                              " level name ...................210      "s,
                          }),
                          lines({
                              " nb of points to draw .........300 " + np,
                              " nb of segments to draw .......300 " + rnseg,
                              " initial value ................310    0.000",
                              " final   value ................310 " + ptf,
                              " increment ....................320 " + ptd,
                              " name .........................330 " + name,
                          }));
}

// Head and fixed lines of the scptnp submenu reached through item 300; the count and segment lines
// are added per call.
const std::string scptnp_head = transcript::menu_head(" @ subroutine scptnp                v1.2 2015-11-16") + lines({
    " -------------------------------------------",
    " RUNNING POINT PARAMETERS:                  ",
    " -------------------------------------------",
    " max nb of points ................    1000",
});
// Head of the scptd submenu reached through item 320 of the curves menu.
const std::string scptd_head = transcript::menu_head(" @ subroutine scptd                 v1.1 2015-11-16") + lines({
    " -------------------------------------------",
    " RUNNING POINT parameters :                 ",
    " -------------------------------------------",
});

TEST_F(LoopRule, ACountThatIsNotPositiveIsCorrectedInTheCurvesMenu)
{
    // np is left at 0, so type 1 cannot derive an increment and reports an error before opening
    // the curves menu.
    ptblock.pti = 0.0f;
    ptblock.ptf = 2.0f;
    assign_text(ptblock.ptname, "Point");
    // Answers in order: the error's pause, item 300 in the curves menu, item 10 in scptnp and the
    // count 5. Then two blanks leave scptnp and the curves menu.
    feed(lines({"", "300", "10", "5", "", ""}));
    scptend(1, 1);
    EXPECT_EQ(take_output(),
              error_head_of("scptend") + lines({
                  " Calculation type =      1",
                  " Computing increment from np =      0",
                  " ==> NEED TO SET np > 0",
              }) + transcript::kErrorTail +
                  curves_menu("     0", "  -1.000", "   2.000", "   0.000", "Point") + choice_of("300") +
                  scptnp_head + lines({
                      " nb of points ..................10       0",
                      " nb of segments ..................      -1",
                  }) + menu_exit + choice_of("10") + lines({
                      " ..........................................",
                      " Enter nb of pts per curve",
                      " inside  [1,1000]",
                      " or return for default value",
                      " Default =            0",
                      " New value =             5",
                      " ..........................................",
                  }) + scptnp_head + lines({
                      " nb of points ..................10       5",
                      " nb of segments ..................       4",
                  }) + menu_exit + choice_99 +
                  curves_menu("     5", "  -1.000", "   2.000", "   0.000", "Point") + choice_99);
    // The rule runs again on the corrected count: 5 points over 0 to 2 give 0.5 and 4 segments.
    // The menu had still shown rnseg -1 because rnseg is only recomputed then.
    EXPECT_EQ(ptblock.np, 5);
    EXPECT_EQ(ptblock.ptd, 0.5f);
    EXPECT_EQ(ptblock.rnseg, 4.0f);
}

TEST_F(LoopRule, AnInconsistentLoopIsReportedUntilCorrectedInTheCurvesMenu)
{
    ptblock.pti = 0.0f;
    ptblock.ptf = 1.0f;
    ptblock.ptd = 0.0f;
    // Answers: the error's pause, a blank that leaves the menu unchanged, and the pause of the
    // repeated error. Then item 320, item 10 and the increment 0.25, and two blanks to leave scptd
    // and the curves menu.
    feed(lines({"", "", "", "320", "10", "0.25", "", ""}));
    scptend(102, 1);
    const std::string blank_name = "     "s;
    const std::string loop_error = error_head_of("scptend") + lines({
        " Calculation type =      2",
        " Computing np from td with:",
        "   pti =    0.000",
        "   ptf =    1.000",
        "   ptd =    0.000",
        " ==> INCONSISTENT LOOP",
        " ==> NEED TO CORRECT IT",
    }) + transcript::kErrorTail;
    // With ptd still 0 the menu shows nothing changed, and leaving it brings the error back, so
    // the cycle repeats until the increment is set.
    const std::string uncorrected = curves_menu("     0", "   0.000", "   1.000", "   0.000", blank_name);
    EXPECT_EQ(take_output(),
              loop_error + uncorrected + choice_99 + loop_error + uncorrected + choice_of("320") + scptd_head +
                  lines({" increment .....................10    0.000"}) + menu_exit + choice_of("10") +
                  prompt_of("increment", "0.000000E+00", " 0.250000    ") + scptd_head + lines({" increment .....................10    0.250"}) + menu_exit + choice_99 +
                  curves_menu("     0", "   0.000", "   1.000", "   0.250", blank_name) + choice_99);
    // 0.25 over 0 to 1 divides evenly: np = 4 + 1 = 5.
    EXPECT_EQ(ptblock.np, 5);
    EXPECT_EQ(ptblock.ptd, 0.25f);
}

TEST_F(LoopRule, AnEvenModeShowsTheCurvesMenuAndTheDerivedCount)
{
    ptblock.pti = 0.0f;
    ptblock.ptf = 1.0f;
    ptblock.ptd = 0.25f;
    feed(lines({"", ""}));
    // Mode 0 opens the curves menu before the rule and the scptnp submenu after it, showing the
    // derived 5 points and 4 segments.
    scptend(2, 0);
    const std::string blank_name = "     "s;
    EXPECT_EQ(take_output(), curves_menu("     0", "   0.000", "   1.000", "   0.250", blank_name) + choice_99 +
                                 scptnp_head + lines({
                                     " nb of points ..................10       5",
                                     " nb of segments ..................       4",
                                 }) + menu_exit + choice_99);
    EXPECT_EQ(ptblock.np, 5);

    ptblock.np = 3;
    feed(lines({""}));
    // Mode -2 shows the curves menu once before the rule and none after; 3 points over 0 to 1 give
    // 0.5. The menu still shows the rnseg of 4 left by the previous call.
    scptend(1, -2);
    EXPECT_EQ(take_output(), curves_menu("     3", "   4.000", "   1.000", "   0.250", blank_name) + choice_99)
        << "the menu once before the rule, none after it";
    EXPECT_EQ(ptblock.ptd, 0.5f);
}

TEST_F(LoopRule, EndOfInputWhileTheCurvesMenuWaitsForACorrectionEndsTheRun)
{
    // The single line answers the error's pause. The curves menu then finds no input, the run ends
    // with 255, and np stays 0.
    feed(lines({""}));
    EXPECT_EQ(ending_of([] { scptend(1, 1); }), 255);
    EXPECT_EQ(ptblock.np, 0);
}

}  // namespace
