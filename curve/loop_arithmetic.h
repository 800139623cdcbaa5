#pragma once

#include <cstdint>
#include <limits>

// The arithmetic that the running point's loop rule (scptend) and the level
// rule (sclevel2) share. Every step is single precision and its rounding is
// part of the result: the counts and remainders users see depend on it.
namespace curve {

// A quotient within this much below a whole number k counts as k.
inline constexpr float kCountTolerance = 0.002f;
// Remainder ratios above this adjust the increment (silently up to the next).
inline constexpr float kAdjustRemainder = 5e-05f;
// Remainder ratios above this are reported.
inline constexpr float kReportRemainder = 0.001f;

// The loop can run from i toward f by d. Any comparison with a NaN is false,
// so a NaN makes it inconsistent, as does a zero increment.
inline bool loop_is_consistent(float i, float f, float d)
{
    return (f >= i && d > 0.0f) || (i > f && d < 0.0f);
}

// What loop_count gives for a sum that no 32-bit count holds (2^31 or more).
inline constexpr std::int32_t kCountBeyondRange = std::numeric_limits<std::int32_t>::max();

// trunc((f - i)/d + 0.002) + 1, the number of points of a consistent loop.
// The float never reaches an integer conversion it cannot survive: a sum that
// is not a number gives 0 (no count at all), one that no 32-bit count holds
// gives kCountBeyondRange; each caller then corrects the count its own way.
std::int32_t loop_count(float i, float f, float d);

// The part of an increment by which point n falls short of f; negative when
// it lies beyond f.
inline float remainder_ratio(float i, float f, float d, std::int32_t n)
{
    return ((f - i) - d * static_cast<float>(n - 1)) / d;
}

}  // namespace curve
