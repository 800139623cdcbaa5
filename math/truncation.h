#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// A float truncated toward zero to a 32-bit integer (10.9 gives 10, -3.7
// gives -3). The plain conversion is undefined for a NaN or a value beyond
// the range, so those are decided here: not-a-number gives 0, a value beyond
// the range the nearest end of it. Callers then correct the count their own
// way (the running point, for one, limits it to 1..1000).
inline std::int32_t truncated_to_int32(float x)
{
    if (std::isnan(x)) return 0;
    constexpr float first_beyond = 2147483648.0f;  // 2^31, exact in single precision
    if (x >= first_beyond) return std::numeric_limits<std::int32_t>::max();
    if (x < -first_beyond) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}
