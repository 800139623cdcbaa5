#include "math/coordinate_change.h"

#include <algorithm>
#include <cmath>

#include "anglerad_inc.h"
#include "gral/headtail.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {

// x, y, z as read, before rescaling; i is 1-based.
void report_not_unitary(float x, float y, float z, float r, std::int32_t i, std::int32_t n)
{
    static const routine_identity id("cc2lln", " 3.4", "2017-03-08");
    warninghead(id);
    textio::write(iocom.iuout, "(3(1x,a))", {"Expecting unitary V = (Vx,Vy,Vz)"});
    textio::write(iocom.iuout, "(1x,a,1x,i6)", {"Loop final   index =", n});
    textio::write(iocom.iuout, "(1x,a,1x,i6)", {"Loop current index =", i});
    textio::write(iocom.iuout, "(3(1x,a,1x,f8.4))", {"Vx =", x, "Vy =", y, "Vz =", z});
    textio::write(iocom.iuout, "(3(1x,a,1x,f8.4))", {"||V|| =", r});
    textio::write(iocom.iuout, "(3(1x,a))", {"V is not unitary"});
    textio::write(iocom.iuout, "(3(1x,a))", {"==> Normalizing it to 1"});
    warningtail00();
}

}  // namespace

void cc2lln(float* lon, float* lat, const float* vx, const float* vy, const float* vz, std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i) {
        float x = vx[i];
        float y = vy[i];
        float z = vz[i];

        // Summed in this order: the tolerance tests below see this rounding.
        const float s = z * z + (y * y + x * x);
        if (std::abs(s - 1.0f) > 5.0e-5f) {
            const float r = std::sqrt(s);
            if (std::abs(r - 1.0f) > 1.0e-4f) report_not_unitary(x, y, z, r, i + 1, n);
            // A zero vector has no direction to keep; it is taken as it stands.
            if (r != 0.0f) {
                x = x / r;
                y = y / r;
                z = z / r;
            }
        }

        // No branch holds when x is not a number (nor when x is 0 and y is
        // not a number): lon(i) then keeps its value.
        if (x > 0.0f) {
            lon[i] = std::atan(y / x);
        } else if (x < 0.0f && y >= 0.0f) {
            lon[i] = std::atan(y / x) + anglerad.rad180;
        } else if (x < 0.0f && y < 0.0f) {
            lon[i] = std::atan(y / x) - anglerad.rad180;
        } else if (x == 0.0f) {
            if (y > 0.0f) {
                lon[i] = anglerad.rad90;
            } else if (y < 0.0f) {
                lon[i] = -anglerad.rad90;
            } else if (y == 0.0f) {
                lon[i] = 0.0f;
            }
        }
        // A vector accepted as unit may still have |z| a little above 1
        // (within the tolerance, or by the rounding of the rescaling); its
        // latitude is the pole, not the NaN that asin would give.
        lat[i] = std::asin(std::clamp(z, -1.0f, 1.0f));
    }
}
