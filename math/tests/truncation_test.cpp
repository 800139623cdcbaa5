/*
 * Checks truncated_to_int32 row by row: truncation toward zero for both signs, 0 for a NaN, and
 * clamping to the 32-bit ends, with 2^31 the first value clamped above and -2^31 the lowest that
 * still converts.
 */
#include "math/truncation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Truncation, TowardZeroWithNanAndTheEndsOfTheRangeDecided)
{
    struct row {
        float x;
        std::int32_t expected;
        const char* why;
    };
    const row rows[] = {
        {10.9f, 10, "toward zero"},
        {-3.7f, -3, "toward zero for a negative value"},
        {std::nanf(""), 0, "not a number"},
        {3.0e9f, kMax, "beyond the range above"},
        {2147483648.0f, kMax, "2^31, the first value beyond"},
        {-2147483648.0f, kMin, "-2^31 still fits"},
        {-3.0e9f, kMin, "beyond the range below"},
        {std::numeric_limits<float>::infinity(), kMax, "infinity"},
    };
    for (const row& r : rows) {
        // why labels the failing row.
        EXPECT_EQ(truncated_to_int32(r.x), r.expected) << r.why;
    }
}

}  // namespace
