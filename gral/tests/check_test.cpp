/*
 * Tests the range checks cinvin, for integers, and crevin2, for reals, against a captured console.
 * Each case feeds the answers to be typed, runs the check and then compares four things: the error
 * flag, the value after any reset, the expected ending of the run and the exact transcript. Values
 * inside the bounds must leave ierr at 0 and print nothing. Values outside set ierr to 1 and print
 * a report whose closing part depends on the gravity and on the answers fed. take_output is called
 * after every case, so each comparison sees only that case's text.
 */
#include "gral/check.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "sio_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

// Used both as a checked value and as a bound, to show how NaN comparisons decide whether a side
// is open.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Needed because NaN == NaN is false, so EXPECT_EQ alone could not confirm that a NaN value came
// back unchanged.
bool same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

using transcript::kErrorTail;
using transcript::kSorryFace;

// Each transcript head carries the routine name padded to a fixed width.
const std::string kCinvinHead = transcript::error_head("  cinvin     ");
// crevin2 reports under the name "crevin", with an error head for every gravity except 0.
const std::string kCrevinErrorHead = transcript::error_head("  crevin     ");
// Only gravity 0 opens with the warning head.
const std::string kCrevinWarningHead = transcript::warning_head("  crevin     ");

using CheckTest = ConsoleTest;

// ---------------------------------------------------------------------------
// cinvin

TEST_F(CheckTest, CinvinInsideIsSilent)
{
    // Both bounds count as inside, and so does the one-point interval {5, 5, 5} and a range lying
    // wholly below zero.
    const struct {
        std::int32_t iv, ivmin, ivmax;
    } cases[] = {{1, 1, 1000}, {1000, 1, 1000}, {5, 5, 5}, {-3, -10, 0}};
    for (const auto& c : cases) {
        // Starting at 7 proves that the routine writes 0 instead of leaving the flag as it found
        // it.
        std::int32_t ierr = 7;
        cinvin(c.iv, c.ivmin, c.ivmax, "scptnp", "np", ierr);
        EXPECT_EQ(ierr, 0) << c.iv;
        EXPECT_EQ(take_output(), "") << c.iv;
    }
}

// The caller hands the names in padded with blanks (" scptnp    ", "  np   "), yet the report
// prints "scptnp" and "np", so the names are trimmed before they are shown.
TEST_F(CheckTest, CinvinOutsideReportsAndAsksStop)
{
    // Builds the part both cases share: the head, the value line, the interval [1, 1000] and the
    // originating subroutine.
    const auto report = [](const char* value_line) {
        return kCinvinHead + lines({
                                 value_line,
                                 " outside [            1 ,         1000 ]",
                                 " Problem originated in :",
                                 " subroutine: scptnp",
                             });
    };
    // For 0 the input "n\n\n" answers No to STOP and then a return for the pause, and the call
    // comes back (nullopt). For 1001 the lone "\n" takes the default Yes, and the run ends with
    // status 0.
    const struct {
        std::int32_t iv;
        std::string input;
        std::string transcript;
        std::optional<int> ending;
        const char* reason;
    } cases[] = {
        {0, "n\n\n",
         report(" np =            0") + kSorryFace + lines({" UNRECOVERABLE ERROR =====> QUITTING ADVISED"}) +
             transcript::yes_no("STOP", "Yes", "No ") +
             lines({
                 " ENTERING THE TWILIGHT ZONE OF COMPUTING !",
                 " THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE",
                 " ===> HIT RETURN TO CONTINUE",
                 " *******************************************",
             }),
         std::nullopt, "below: No continues after the pause"},
        {1001, "\n",
         report(" np =         1001") + kSorryFace + lines({" UNRECOVERABLE ERROR =====> QUITTING ADVISED"}) +
             transcript::yes_no("STOP", "Yes", "Yes") +
             lines({
                 " EXECUTION STOPPED AFTER ERROR",
                 " *******************************************",
             }),
         0, "above: the default Yes stops the run"},
    };
    for (const auto& c : cases) {
        feed(c.input);
        std::int32_t ierr = 0;
        // Wrapping the call in ending_of lets a stopped run be compared with the expected ending.
        const auto ending = ending_of([&] { cinvin(c.iv, 1, 1000, " scptnp    ", "  np   ", ierr); });
        EXPECT_EQ(ending, c.ending) << c.reason;
        // The flag is 1 in both cases, whether the run goes on or stops.
        EXPECT_EQ(ierr, 1) << c.reason;
        EXPECT_EQ(take_output(), c.transcript) << c.reason;
    }
}

// ---------------------------------------------------------------------------
// crevin2

TEST_F(CheckTest, Crevin2InsideIsSilent)
{
    // Per the reasons, a comparison against NaN counts as neither below nor above, so a NaN value
    // or a NaN bound produces no report and no reset.
    const struct {
        float rv, rvmin, rvmax;
        const char* reason;
    } cases[] = {
        {0.0f, 0.0f, 100.0f, "on the lower bound"},
        {100.0f, 0.0f, 100.0f, "on the upper bound"},
        {kNaN, 0.0f, 100.0f, "a NaN value is never outside"},
        {150.0f, 0.0f, kNaN, "a NaN upper bound leaves its side open"},
        {-1.0f, kNaN, 100.0f, "a NaN lower bound leaves its side open"},
    };
    for (const auto& c : cases) {
        float rv = c.rv;
        // Seeded with 7 for the same reason as in the cinvin test.
        std::int32_t ierr = 7;
        crevin2("red", rv, c.rvmin, c.rvmax, "scolor", 3, ierr);
        EXPECT_EQ(ierr, 0) << c.reason;
        // same() lets the NaN case be checked as well: rv must come back unchanged.
        EXPECT_TRUE(same(rv, c.rv)) << c.reason;
        EXPECT_EQ(take_output(), "") << c.reason;
    }
}

TEST_F(CheckTest, Crevin2PutsTheValueOnTheNearerBound)
{
    // No input is fed in this test, so the pause is switched off for these gravity-1 reports.
    iocom.lpause = false;
    // The value goes to rvmin when it is below rvmin, and otherwise to rvmax when it is above
    // rvmax. With the reversed interval [10, 0], 5 and -3 are both below 10 and become 10, even
    // though 5 is also above 0. Only 20 fails the low test, and it becomes 0.
    const struct {
        float rv, rvmin, rvmax, reset;
        const char* reason;
    } cases[] = {
        {150.0f, 0.0f, 100.0f, 100.0f, "above"},
        {-5.0f, 0.0f, 100.0f, 0.0f, "below"},
        {-1.0f, 0.0f, kNaN, 0.0f, "below, with a NaN upper bound"},
        {5.0f, 10.0f, 0.0f, 10.0f, "reversed interval, below its lower bound"},
        {-3.0f, 10.0f, 0.0f, 10.0f, "reversed interval, below both"},
        {20.0f, 10.0f, 0.0f, 0.0f, "reversed interval, above its lower bound"},
    };
    for (const auto& c : cases) {
        float rv = c.rv;
        std::int32_t ierr = 0;
        crevin2("red", rv, c.rvmin, c.rvmax, "scolor", 1, ierr);
        EXPECT_EQ(ierr, 1) << c.reason;
        EXPECT_EQ(rv, c.reset) << c.reason;
        // The report text is thrown away here; the transcripts are checked in the severity test.
        take_output();
    }
}

TEST_F(CheckTest, Crevin2EndsTheReportBySeverity)
{
    // Values and bounds are printed right-justified with six decimals, as in "150.000000".
    const std::string body_150 = lines({
        " Problem in subroutine: scolor",
        " red =      150.000000 outside [        0.000000 ,      100.000000 ]",
    });
    // The reset line, which appears for every gravity except 4.
    const std::string reset_100 = lines({" ==> RESET red =      100.000000"});
    // The tail printed after STOP is answered Yes, whether the gravity is 3 or an unknown one
    // taken as 3.
    const std::string stopped_by_user = lines({
        " EXECUTION STOPPED BY USER",
        " AFTER UNRECOVERABLE ERROR",
        " Copying the above information",
        " and sending it to the program author",
        " might be helpful",
    }) + transcript::kStarRule;
    // The tail printed after STOP is answered No.
    const std::string resumed_in_twilight = lines({
        " ENTERING THE TWILIGHT ZONE OF COMPUTING !",
        " THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE",
        " RESUMING EXECUTION",
    });
    // Gravity 0 warns and 1 reports an error; both only pause. Gravity 2 asks RESUME and 3 asks
    // STOP, each with Yes as the default. Gravity 4 stops with 255 and prints no reset line, so rv
    // stays 150. Other values, here 7 and -1, are reported as unknown and handled as 3. The input
    // is one line per prompt: "\n\n" is the default answer plus the pause, while "n\n" to RESUME
    // ends the run with no pause left to answer.
    const struct {
        std::int32_t igravity;
        float rv, rvmin, rvmax;
        std::string input;
        std::string transcript;
        std::optional<int> ending;
        float after;
        const char* reason;
    } cases[] = {
        {0, 150.0f, 0.0f, 100.0f, "\n",
         kCrevinWarningHead + body_150 + reset_100 + transcript::kWarningTail,
         std::nullopt, 100.0f, "0: a warning"},
        {1, -5.0f, 0.0f, 100.0f, "\n",
         kCrevinErrorHead +
             lines({
                 " Problem in subroutine: scolor",
                 " red =       -5.000000 outside [        0.000000 ,      100.000000 ]",
                 " ==> RESET red =        0.000000",
             }) +
             kErrorTail,
         std::nullopt, 0.0f, "1: an error"},
        {1, -2.0e7f, 0.0f, kNaN, "\n",
         kCrevinErrorHead +
             lines({
                 " Problem in subroutine: scolor",
                 " red = *************** outside [        0.000000 ,             NaN ]",
                 " ==> RESET red =        0.000000",
             }) +
             kErrorTail,
         std::nullopt, 0.0f, "1: a value too wide for its field, a NaN bound"},
        {2, 150.0f, 0.0f, 100.0f, "\n\n",
         kCrevinErrorHead + body_150 + reset_100 + lines({" RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED"}) +
             transcript::yes_no("RESUME", "Yes", "Yes") + lines({" RESUMING EXECUTION"}) + kErrorTail,
         std::nullopt, 100.0f, "2: RESUME answered Yes"},
        {2, 150.0f, 0.0f, 100.0f, "n\n",
         kCrevinErrorHead + body_150 + reset_100 + lines({" RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED"}) +
             transcript::yes_no("RESUME", "Yes", "No ") +
             lines({" EXECUTION STOPPED BY USER", " AFTER RECOVERABLE ERROR"}) + transcript::kStarRule,
         0, 100.0f, "2: RESUME answered No stops the run"},
        {3, 150.0f, 0.0f, 100.0f, "y\n",
         kCrevinErrorHead + body_150 + reset_100 + kSorryFace +
             lines({" UNRECOVERABLE ERROR ==> QUITTING ADVISED"}) +
             transcript::yes_no("STOP", "Yes", "Yes") + stopped_by_user,
         0, 100.0f, "3: STOP answered Yes stops the run"},
        {3, 150.0f, 0.0f, 100.0f, "n\n\n",
         kCrevinErrorHead + body_150 + reset_100 + kSorryFace +
             lines({" UNRECOVERABLE ERROR ==> QUITTING ADVISED"}) +
             transcript::yes_no("STOP", "Yes", "No ") + resumed_in_twilight + kErrorTail,
         std::nullopt, 100.0f, "3: STOP answered No"},
        {4, 150.0f, 0.0f, 100.0f, "",
         kCrevinErrorHead + body_150 + kSorryFace +
             lines({
                 " UNRECOVERABLE ERROR",
                 " EXECUTION STOPPED BY PROGRAM",
                 " Copying the above information",
                 " and sending it to the program author",
                 " might be helpful",
             }) + transcript::kStarRule,
         255, 150.0f, "4: the program stops the run, the value unchanged"},
        {7, 150.0f, 0.0f, 100.0f, "n\n\n",
         kCrevinErrorHead + body_150 + reset_100 +
             lines({
                 " unknown  gravity =            7",
                 " ==> RESET gravity =            3",
             }) +
             kSorryFace + lines({" UNRECOVERABLE ERROR ==> QUITTING ADVISED"}) +
             transcript::yes_no("STOP", "Yes", "No ") + resumed_in_twilight + kErrorTail,
         std::nullopt, 100.0f, "7: taken as 3, STOP answered No"},
        {-1, 150.0f, 0.0f, 100.0f, "y\n",
         kCrevinErrorHead + body_150 + reset_100 +
             lines({
                 " unknown  gravity =           -1",
                 " ==> RESET gravity =            3",
             }) +
             kSorryFace + lines({" UNRECOVERABLE ERROR ==> QUITTING ADVISED"}) +
             transcript::yes_no("STOP", "Yes", "Yes") + stopped_by_user,
         0, 100.0f, "-1: taken as 3, STOP answered Yes"},
    };
    for (const auto& c : cases) {
        feed(c.input);
        float rv = c.rv;
        std::int32_t ierr = 0;
        const std::int32_t igravity = c.igravity;
        // The blanks around "  red " and "scolor     " are trimmed in the transcripts, just as the
        // cinvin names are.
        const auto ending =
            ending_of([&] { crevin2("  red ", rv, c.rvmin, c.rvmax, "scolor     ", igravity, ierr); });
        EXPECT_EQ(ending, c.ending) << c.reason;
        EXPECT_EQ(ierr, 1) << c.reason;
        // after is the bound the value was reset to, or 150 when gravity 4 stops before any reset.
        EXPECT_EQ(rv, c.after) << c.reason;
        EXPECT_EQ(take_output(), c.transcript) << c.reason;
    }
}

}  // namespace
