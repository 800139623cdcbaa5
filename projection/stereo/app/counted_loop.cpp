/*
 * Counts the passes of a counted loop, for for_counted.
 */
#include "projection/stereo/app/counted_loop.h"

#include <cmath>
#include <limits>

namespace stereo_app {

std::int32_t counted_passes(std::int32_t first, std::int32_t last, std::int32_t step)
{
    if (step == 0) return 0;
    // For example, first 0, last 89 and step 5 give (89 - 0 + 5) / 5 = 18.8, truncated to 18
    // passes.
    const std::int64_t passes = (std::int64_t{last} - first + step) / step;
    if (passes <= 0) return 0;
    return passes > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                             : static_cast<std::int32_t>(passes);
}

}  // namespace stereo_app
