// The line of a path point, in the fixed fields real2charf1 would choose for its coordinates.
#include "plot/int_ps/pspoint.h"

#include <cmath>
#include <string>
#include <vector>

#include "gral/conversion.h"
#include "gral/layout.h"
#include "gral/write.h"
#include "plot/int_ps/psfile.h"
#include "plot/int_ps/psnumber.h"
#include "psparam_inc.h"

namespace psdevice {
namespace {

// The fixed fields in which real2charf1 writes a value with 2 decimals in at
// most 10 characters: f4.2 to f10.2, then f10.1 and f10.0 for the widest
// values within the coordinate limit.
constexpr int kFieldCount = 9;

struct fixed_field {
    int width;
    int decimals;
};

constexpr fixed_field kFields[kFieldCount] = {{4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {10, 1}, {10, 0}};

// The field real2charf1 (2 decimals, at most 10 characters) chooses for a
// finite value, as an index into kFields; -1 when it chooses none of them.
int field_of(float value)
{
    const real2charf1_field field = real2charf1_field_of(value, 2, 10);
    if (field.decimals == 2) return field.width - 4;
    return field.decimals >= 0 ? 8 - field.decimals : -1;
}

// "(fW.D,1x,fW.D,1x,a)" for every pair of fields, parsed once and held.
const textio::bound_layout& point_layout(int x_field, int y_field)
{
    static const std::vector<textio::bound_layout> layouts = [] {
        std::vector<textio::bound_layout> all;
        for (const fixed_field& x : kFields) {
            for (const fixed_field& y : kFields) {
                all.emplace_back("(f" + std::to_string(x.width) + "." + std::to_string(x.decimals) + ",1x,f" +
                                 std::to_string(y.width) + "." + std::to_string(y.decimals) + ",1x,a)");
            }
        }
        return all;
    }();
    return layouts[static_cast<std::size_t>(x_field * kFieldCount + y_field)];
}

}  // namespace

void put_point(float x, float y, std::string_view word)
{
    const int x_field = std::isfinite(x) ? field_of(x) : -1;
    const int y_field = std::isfinite(y) ? field_of(y) : -1;
    if (x_field >= 0 && y_field >= 0) {
        textio::write(psparams.psunit, point_layout(x_field, y_field), {x, y, word});
        return;
    }
    put("(a,1x,a,1x,a)", {number_text(x, 0), number_text(y, 1), word});
}

}  // namespace psdevice
