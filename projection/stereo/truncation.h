#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace stereo {

// A float truncated toward zero into a 32-bit integer. Not a number gives 0;
// a value beyond the 32-bit range gives the nearest end of the range. Callers
// then correct the count their own way (the running point limits it to 1..1000).
inline std::int32_t truncated_int(float x)
{
    if (std::isnan(x)) return 0;
    constexpr float limit = 2147483648.0f;  // 2^31, exact in single precision
    if (x >= limit) return std::numeric_limits<std::int32_t>::max();
    if (x < -limit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

}  // namespace stereo
