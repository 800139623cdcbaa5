#include "curve/loop_arithmetic.h"

#include <cmath>

namespace curve {

std::int32_t loop_count(float i, float f, float d)
{
    const float quotient = (f - i) / d + kCountTolerance;
    if (std::isnan(quotient)) return 0;
    // 2^31 is the first float that no 32-bit count holds; below it the
    // truncation plus one stays in range, and below kCountBeyondRange.
    constexpr float first_beyond = 2147483648.0f;
    if (quotient >= first_beyond) return kCountBeyondRange;
    if (quotient <= -first_beyond) return 0;
    return static_cast<std::int32_t>(quotient) + 1;
}

}  // namespace curve
