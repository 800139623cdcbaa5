/*
 * Tests counted_passes against a table of ranges, including zero and negative steps and the 32-bit
 * extremes, and checks the values that for_counted hands to its body.
 */
#include "projection/stereo/app/counted_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using stereo_app::counted_passes;
using stereo_app::for_counted;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(CountedLoop, PassCounts)
{
    struct row {
        std::int32_t first, last, step, passes;
        const char* why;
    };
    // The widest row is worked out in 64 bits: kMax - kMin + kMax = 3 * 2^31 - 2, and dividing by
    // 2^31 - 1 gives 3. In 32-bit arithmetic this would overflow.
    const row rows[] = {
        {0, 180, 5, 37, "the standard net's dips"},
        {0, 89, 5, 18, "stops at the last multiple not beyond the last value"},
        {0, 180, 200, 1, "a step larger than the range: one pass"},
        {0, 360, 200, 2, "0 and 200"},
        {0, 180, -5, 0, "a negative step on an ascending range: none"},
        {80, 10, -5, 15, "a negative step on a descending range: a descending run"},
        {10, 80, 0, 0, "a zero step: no pass rather than a division by zero"},
        {5, 5, 1, 1, "first equal to last"},
        {kMin, kMax, kMax, 3, "the widest range: -2^31, -1, 2^31 - 2; no overflow"},
        {kMin, kMax, 1, kMax, "more passes than 32 bits hold: held at the largest count"},
        {kMax, kMin, kMin, 2, "the widest descending range"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(counted_passes(r.first, r.last, r.step), r.passes) << r.why;
    }
}

TEST(CountedLoop, VariableRunsFromFirstByStep)
{
    std::vector<float> seen;
    // (10 - 80 - 30) / -30 = 3.33, truncated to 3 passes: 80, 50 and 20.
    for_counted(80, 10, -30, [&](float v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<float>{80.0f, 50.0f, 20.0f}));

    seen.clear();
    // After the two passes the variable is one past kMax, which only its 64-bit type can hold.
    for_counted(kMax - 1, kMax, 1, [&](float v) { seen.push_back(v); });
    EXPECT_EQ(seen.size(), 2u) << "the step after the last pass must not overflow";
}

}  // namespace
