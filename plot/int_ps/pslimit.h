// The coordinate limit of the plot file, and the report and replacement of values beyond it.
#pragma once

#include <string_view>

#include "gral/headtail.h"

namespace psdevice {

// The coordinate limit, in points. A value beyond it, or one that is not a
// number (replaced by 0), is reported under the routine's identity and
// replaced in place; axis names the value in the report ("x", "y", "w").
inline constexpr float kCoordinateLimit = 9.9e7f;
void report_and_limit(float& value, std::string_view axis, const routine_identity& id);
inline void apply_limit(float& value, std::string_view axis, const routine_identity& id)
{
    if (value <= kCoordinateLimit && value >= -kCoordinateLimit) return;
    report_and_limit(value, axis, id);
}

}  // namespace psdevice
