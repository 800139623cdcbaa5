// The report of a coordinate beyond the limit of the plot file, and its replacement.
#include "plot/int_ps/pslimit.h"

#include <cmath>
#include <string>

#include "gral/write.h"
#include "sio_inc.h"

namespace psdevice {
namespace {

// Metres per point, for the reports of the coordinate limit only.
constexpr float kMetresPerPoint = 3.5278e-4f;

}  // namespace

void report_and_limit(float& value, std::string_view axis, const routine_identity& id)
{
    float limit = 0.0f;
    std::string_view bound;
    if (value > kCoordinateLimit) {
        limit = kCoordinateLimit;
        bound = "max =";
    } else if (value < -kCoordinateLimit) {
        limit = -kCoordinateLimit;
        bound = "min =";
    } else if (std::isnan(value)) {
        limit = 0.0f;
        bound = " =";
    } else {
        return;
    }
    warninghead(id);
    const std::string measured = std::string(axis) + " in meters =";
    textio::write(iocom.iuout, "(5(1x,a,1x,g10.3))", {measured, value * kMetresPerPoint});
    value = limit;
    const std::string reset = "==> reset to " + std::string(axis) + std::string(bound);
    textio::write(iocom.iuout, "(5(1x,a,1x,g10.3))", {reset, value * kMetresPerPoint});
    warningtail00();
}

}  // namespace psdevice
