#include "projection/stereo/app/drawing_commands.h"

#include <string_view>

#include "gral/write.h"
#include "math/angles.h"
#include "math/truncation.h"
#include "projection/stereo/app/counted_loop.h"
#include "projection/stereo/axes.h"
#include "projection/stereo/circles.h"
#include "sio_inc.h"

namespace stereo_app {
namespace {

void write_value_line(std::string_view label, float v) { textio::write(iocom.iuout, "(1x,a,1x,f8.2)", {label, v}); }
void write_text_line(std::string_view text) { textio::write(iocom.iuout, "(1x,a)", {text}); }

// One plane: the great circle of strike az and dip d (radians).
void draw_plane(float az, float d)
{
    dspgcfadn(&az, &d, 1);
}

// A small circle or an arc of one around the axis (az, pl), radians.
void draw_small_circle(float az, float pl, float cone, float t1, float t2)
{
    dspscafaph(az, pl, cone, t1, t2);
}

void draw_axis(const drawing_settings& s)
{
    std::int32_t standard = 0;
    std::int32_t alternate = 0;
    sdspaxsymb(standard, alternate, 2);
    float az = rad(s.az);
    float pl = rad(s.dip);
    dspaxfapn(&az, &pl, 1);
}

void draw_slip_line(const drawing_settings& s)
{
    std::int32_t standard = 0;
    std::int32_t alternate = 0;
    sdspaxsymb(standard, alternate, 2);
    float az = rad(s.az);
    float dip = rad(s.dip);
    float rake = rad(s.rake);
    dspaxfadrn(&az, &dip, &rake, 1);
}

void write_axis_and_cone(const drawing_settings& s)
{
    write_value_line("Axis azimuth =", s.az);
    write_value_line("Axis plunge  =", s.dip);
    write_value_line("1/2 angle    =", s.cone);
}

void draw_full_small_circle(const drawing_settings& s)
{
    write_axis_and_cone(s);
    draw_small_circle(rad(s.az), rad(s.dip), rad(s.cone), 0.0f, rad(360.0f));
}

void draw_arc(const drawing_settings& s)
{
    write_axis_and_cone(s);
    write_value_line("intial angle =", s.arc1);
    write_value_line("final  angle =", s.arc2);
    write_text_line("N.B: initial & final angles from dip");
    write_text_line("     lower sphere in [90,270]");
    draw_small_circle(rad(s.az), rad(s.dip), rad(s.cone), rad(s.arc1), rad(s.arc2));
}

// The standard net, its small-circle axis north-south; the lower half only
// unless the full sphere is asked.
void draw_standard_net(const drawing_settings& s)
{
    const bool full = s.isphere == 1;
    for_counted(0, full ? 360 : 180, s.incgc, [](float d) { draw_plane(0.0f, rad(d)); });
    const float t1 = full ? 0.0f : rad(90.0f);
    const float t2 = full ? rad(360.0f) : rad(270.0f);
    for_counted(0, 89, s.incsc, [&](float h) {
        draw_small_circle(0.0f, 0.0f, rad(h), t1, t2);
        draw_small_circle(rad(180.0f), 0.0f, rad(h), t1, t2);
    });
}

// The polar net: vertical planes and full circles around the vertical.
void draw_polar_net(const drawing_settings& s)
{
    for_counted(0, 360, s.incgc, [](float a) { draw_plane(rad(a), rad(90.0f)); });
    for_counted(0, 89, s.incsc, [](float h) { draw_small_circle(0.0f, rad(90.0f), rad(h), 0.0f, rad(360.0f)); });
}

void draw_quadrangle(const drawing_settings& s)
{
    draw_plane(rad(s.az), rad(s.dipgc1));
    draw_plane(rad(s.az), rad(s.dipgc2));
    const float t1 = rad(90.0f + s.dipgc1);
    const float t2 = rad(90.0f + s.dipgc2);
    draw_small_circle(rad(s.az), 0.0f, rad(s.conesc1), t1, t2);
    draw_small_circle(rad(s.az), 0.0f, rad(s.conesc2), t1, t2);
}

// Great circles of strike az between the two bounding dips (truncated to
// whole degrees), and on each side the small-circle arcs between them (with
// the dips as they stand).
void draw_limited_great_circles(const drawing_settings& s)
{
    const float az = rad(s.az);
    for_counted(truncated_to_int32(s.dipgc1), truncated_to_int32(s.dipgc2), s.incgc,
                [az](float d) { draw_plane(az, rad(d)); });
    for (int side = 0; side <= 1; ++side) {
        const float axis_az = rad(s.az + 180.0f * static_cast<float>(side));
        const float t1 = side == 0 ? rad(90.0f + s.dipgc1) : rad(270.0f - s.dipgc1);
        const float t2 = side == 0 ? rad(90.0f + s.dipgc2) : rad(270.0f - s.dipgc2);
        for_counted(0, 89, s.incsc, [&](float h) { draw_small_circle(axis_az, 0.0f, rad(h), t1, t2); });
    }
}

}  // namespace

void draw_command(std::int32_t icmd, const drawing_settings& s)
{
    switch (icmd) {
    case 100: draw_axis(s); break;
    case 200: draw_plane(rad(s.az), rad(s.dip)); break;
    case 300: draw_slip_line(s); break;
    case 400: draw_full_small_circle(s); break;
    case 500: draw_arc(s); break;
    case 600: draw_standard_net(s); break;
    case 601: draw_polar_net(s); break;
    case 602: draw_quadrangle(s); break;
    case 603: draw_limited_great_circles(s); break;
    default: break;
    }
}

}  // namespace stereo_app
