// The line of a path point, in the fixed fields real2charf1 would choose for its coordinates.
#include "plot/int_ps/pspoint.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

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

// The digits before the point of x >= 1 as real2charf1 counts them
// (sometimes one more), from its single-precision decimal logarithm.
std::int64_t logarithm_digits(float x)
{
    const float decimal_log = 0.4342945f * std::log(x);
    if (!(decimal_log >= 0.0f && decimal_log < 39.0f)) return 40;
    return static_cast<std::int64_t>(decimal_log) + 1;
}

// The same count without the logarithm where it cannot differ: the
// logarithm above is within 2e-6 of the exact decimal logarithm (the error
// of logf, of the constant and of the product), and a value more than 1e-4
// (relative) away from every power of ten has an exact logarithm more than
// 4e-5 away from every whole number, so both truncate alike. Values close to
// a power of ten, and those of 10^8 and more, are counted by the logarithm.
std::int64_t counted_digits(float x)
{
    static constexpr float kPowers[] = {1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f};
    if (!(x >= 1.01f)) return logarithm_digits(x);
    std::int64_t digits = 1;
    for (const float power : kPowers) {
        if (x < power * 0.9999f) return digits;
        if (x <= power * 1.0001f) return logarithm_digits(x);
        ++digits;
    }
    return logarithm_digits(x);
}

// The field real2charf1 (2 decimals, at most 10 characters) chooses for a
// finite value, as an index into kFields; -1 when it chooses none of them.
// A copy of its choice, made to skip the conversion for each coordinate;
// tests/pspoint_test.cpp holds it to real2charf1 at every boundary of a
// field and over a sweep of the whole range.
int field_of(float value)
{
    constexpr float g = 0.01f + 1e-7f;
    const float lo = value - g;
    const float hi = value + g;
    std::int64_t d = 1;
    std::int64_t width = 0;
    if (hi <= -1.0f) {
        d = counted_digits(std::fabs(lo));
        width = d + 4;
    } else if (value < 0.0f) {
        width = 5;
    } else if (lo < 1.0f) {
        width = 4;
    } else {
        d = counted_digits(hi);
        width = d + 3;
    }
    if (width <= 10) return static_cast<int>(width - 4);
    const std::int64_t decimals = 10 - d - 2;
    return decimals >= 0 && decimals <= 1 ? static_cast<int>(8 - decimals) : -1;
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
