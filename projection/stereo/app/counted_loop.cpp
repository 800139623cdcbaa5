#include "projection/stereo/app/counted_loop.h"

#include <cmath>
#include <limits>

namespace stereo_app {

std::int32_t counted_passes(std::int32_t first, std::int32_t last, std::int32_t step)
{
    if (step == 0) return 0;
    const std::int64_t passes = (std::int64_t{last} - first + step) / step;
    if (passes <= 0) return 0;
    return passes > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                             : static_cast<std::int32_t>(passes);
}

std::int32_t truncated_to_int32(float x)
{
    if (std::isnan(x)) return 0;
    constexpr float first_beyond = 2147483648.0f;  // 2^31, exact in single precision
    if (x >= first_beyond) return std::numeric_limits<std::int32_t>::max();
    if (x < -first_beyond) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

}  // namespace stereo_app
