/*
 * Checks the point counts and points that uscircle and usacircle draw, and the running point's
 * reports on bad counts. The fixture clears ptblock, maps subplot 1 and opens a recording plot;
 * each case feeds one empty line so a report that waits for input can go on, and with no input at
 * all the run ends with status 255. Expected points are recomputed in double from the count and
 * compared chunk by chunk with the recorded deline calls.
 */
#include "plot/geofigplotlib/uscircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "curve_param_inc.h"
#include "plot/plt_lib/tests/plot_fixture.h"

namespace {

class UscircleTest : public PlotTest {
protected:
    UscircleTest()
    {
        // Starts each test from an empty running point; within the loop of cases the block is not
        // reset, so each case relies on the call to set np again.
        ptblock = ptblock_record{};
        set_subplot_map(1, 10.0f, 10.0f, 1.0f);
        open_plot_quietly();
    }
};

// Where the point at angle a of the circle of centre (1, -1) and radius 2
// lands: user units are centimetres from (10, 10) cm, 28.35 points each.
std::pair<float, float> device_point(double a)
{
    // At angle 0 this gives (28.35 x 13, 28.35 x 9), that is (368.55, 255.15).
    return {static_cast<float>(28.35 * (11.0 + 2.0 * std::cos(a))),
            static_cast<float>(28.35 * (9.0 + 2.0 * std::sin(a)))};
}

// The running point's reports on the count.
std::string no_points(const std::string& count_field)
{
    // count_field is the count as the report prints it, right-aligned in 7 columns, as "      0".
    return transcript::error_head("  scptnp     ") + lines({
                                                         " nb of points np = " + count_field,
                                                         " ===> UPSTREAM PROBLEM ?",
                                                         " Increment inconsistent with bounds ?",
                                                         " ===> RESETTING np =       1",
                                                     }) +
           transcript::kErrorTail;
}

const std::string kOnePoint =
    transcript::warning_head("  scptnp     ") +
    lines({" nb of points =       1", " ===> WILL PLOT ONLY ONE POINT"}) + transcript::kWarningTail;

std::string too_many(const std::string& count_field)
{
    return transcript::warning_head("  scptnp     ") +
           lines({
               " nb of points = " + count_field + " > curve buffer size =    1000",
               " ===> reset nb of points =    1000",
               " ===> WILL NOT PLOT ALL THE DATA",
           }) +
           transcript::kWarningTail;
}

struct arc_case {
    const char* reason;
    float a1, a2;  // radians; NaN for the full circle through uscircle
    std::int32_t npts;
    std::int32_t count;             // points drawn, from a1 to a2
    std::vector<std::int32_t> chunk_sizes;
    std::string output;             // the running point's reports
};

TEST_F(UscircleTest, CountsFollowTheSinglePrecisionQuotient)
{
    const float full = std::numeric_limits<float>::quiet_NaN();
    const float quarter = anglerad.rad90;
    // A quarter at 200 points gives 200 x (pi/2) / 2pi = 50; 3 points give 0.75, truncated to 0
    // and reset to 1; 4 give exactly 1. The 1000-point rows are drawn as two chunks, 501 and 500,
    // sharing one point. A count beyond seven columns prints as asterisks.
    const std::vector<arc_case> cases = {
        {"the frame's circle", full, full, 200, 200, {200}, ""},
        {"23 comes out as 22", full, full, 23, 22, {22}, ""},
        {"1000 points fill the curve buffer", full, full, 1000, 1000, {501, 500}, ""},
        {"more than 1000 are cut to 1000", full, full, 5000, 1000, {501, 500}, too_many("   5000")},
        {"beyond any 32-bit count", full, full, 2147483647, 1000, {501, 500}, too_many("*******")},
        {"no points give one", full, full, 0, 1, {1}, no_points("      0")},
        {"a negative count gives one", full, full, -200, 1, {1}, no_points("   -200")},
        {"a quarter gets a quarter of the points", 0.5f, 0.5f + quarter, 200, 50, {50}, ""},
        {"backwards from a1 to a2", quarter, 0.0f, 200, 50, {50}, ""},
        {"a count of 0 draws one point at a1", 0.5f, 0.5f + quarter, 3, 1, {1}, no_points("      0")},
        {"a count of 1 draws one point at a1", 0.5f, 0.5f + quarter, 4, 1, {1}, kOnePoint},
    };
    for (const arc_case& c : cases) {
        SCOPED_TRACE(c.reason);
        recording::clear_device_log();
        feed("\n");
        const bool circle = std::isnan(c.a1);
        const double a1 = circle ? 0.0 : c.a1;
        const double a2 = circle ? 2.0 * 3.14159265358979323846 : c.a2;

        if (circle) {
            uscircle(1.0f, -1.0f, 2.0f, c.npts);
        } else {
            usacircle(1.0f, -1.0f, 2.0f, c.a1, c.a2, c.npts);
        }

        EXPECT_EQ(take_output(), c.output);
        ASSERT_EQ(operations(), std::vector<std::string>(c.chunk_sizes.size(), "deline"));
        std::int32_t point = 1;
        for (std::size_t k = 0; k < c.chunk_sizes.size(); ++k) {
            std::vector<float> x, y;
            for (std::int32_t j = 0; j < c.chunk_sizes[k]; ++j, ++point) {
                // Point p lies at a1 + (a2 - a1)(p - 1)/(count - 1): with 50 points on a quarter,
                // point 50 is at a1 + pi/2; a count of 1 puts it at a1.
                const double a = c.count > 1 ? a1 + (a2 - a1) * (point - 1) / (c.count - 1) : a1;
                const auto [xde, yde] = device_point(a);
                x.push_back(xde);
                y.push_back(yde);
            }
            // Steps back one point because the chunks overlap by one.
            --point;  // the next chunk starts on this chunk's last point
            expect_points(call(k), x, y);
        }
        // After the call np holds the count as the running point corrected it.
        EXPECT_EQ(ptblock.np, c.count);
    }
}

// Angles that are not numbers give no count at all; the running point makes
// it one point, at an angle that is not a number either.
TEST_F(UscircleTest, AnAngleThatIsNotANumberDrawsOnePoint)
{
    feed("\n");
    // A NaN angle makes the quotient NaN, which truncated_to_int32 turns into 0, so the report
    // says 0.
    usacircle(0.0f, 0.0f, 1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f, 200);
    EXPECT_EQ(take_output(), no_points("      0"));
    ASSERT_EQ(operations(), std::vector<std::string>{"deline"});
    EXPECT_EQ(call(0).x.size(), 1u);
}

TEST_F(UscircleTest, EndOfInputAtARunningPointReportEndsTheRun)
{
    feed("");
    // ending_of returns the status the run ended with.
    EXPECT_EQ(ending_of([] { uscircle(0.0f, 0.0f, 1.0f, 0); }), 255);
}

}  // namespace
