/*
 * Builds great circles and small circles from samples (cos t, sin t) of a unit circle kept in
 * cc2dbuff, maps them to unit vectors in cc3dbuff, then projects and draws them in place.
 * set_running_point must come first in each drawing function, because it fixes the count and the
 * angle step (ptblock.ptd) that the sample loops read. dspscafaph builds on the frame that axfram
 * leaves in axf. sdspgc keeps dspgcbk.npgc, which both drawing functions read.
 */
#include "projection/stereo/circles.h"

#include <algorithm>
#include <cmath>

#include "anglerad_inc.h"
#include "curve/loop_rule.h"
#include "curve/running_point.h"
#include "curve_2d_inc.h"
#include "curve_3d_inc.h"
#include "curve_param_inc.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/write.h"
#include "math/coordinate_change.h"
#include "math/truncation.h"
#include "plot/plt_lib/usline.h"
#include "projection/stereo/projections.h"
#include "projection/stereo/stereo_dialog.h"
#include "sio_inc.h"
#include "stereo_inc.h"

namespace {

const routine_identity sdspgc_id{"sdspgc", " 1.3", "2015-11-17"};

// The point count set by modes 4 and 5 of sdspgc.
constexpr std::int32_t kDefaultNpgc = 40;

// Sets the running point to count points from initial to final inclusive,
// silently but for the count reports; returns the count, which scptnp keeps
// within the curve buffers.
std::int32_t set_running_point(std::int32_t& count, float initial, float final)
{
    scptnp(count, 1);
    scptif(initial, final, 1);
    scptend(101, 1);
    // Even so, the result is capped at ncurvebuff, so a larger ptblock.np can never index past the
    // buffers.
    return std::min(ptblock.np, ncurvebuff);
}

// Direction cosines in cc3dbuff to azimuth and plunge, to plot coordinates,
// to the polyline: all in place.
void project_and_draw(std::int32_t np)
{
    // The order matters: the direction cosines are turned into angles before spron overwrites the
    // same arrays with plot coordinates, so afterwards cc3dbuff holds only plot coordinates.
    cc2lln(cc3dbuff.xe, cc3dbuff.ye, cc3dbuff.xe, cc3dbuff.ye, cc3dbuff.ze, np);
    spron(cc3dbuff.xe, cc3dbuff.ye, cc3dbuff.xe, cc3dbuff.ye, np);
    usline(cc3dbuff.xe, cc3dbuff.ye, np);
}

}  // namespace

void dspgcfadn(const float* az, const float* dip, std::int32_t n)
{
    // dspgcbk.npgc is passed by reference, so any correction scptnp makes to the count is written
    // back into the stored setting.
    const std::int32_t np = set_running_point(dspgcbk.npgc, 0.0f, anglerad.rad180);
    for (ptblock.ipt = 1; ptblock.ipt <= np; ++ptblock.ipt) {
        // The samples start at angle 0 and step by ptblock.ptd; ptblock.ipt serves as the loop
        // counter and ends one past np.
        ptblock.pt = ptblock.ptd * static_cast<float>(ptblock.ipt - 1);
        cc2dbuff.xp[ptblock.ipt - 1] = std::cos(ptblock.pt);
        cc2dbuff.yp[ptblock.ipt - 1] = std::sin(ptblock.pt);
    }

    for (std::int32_t k = 0; k < n; ++k) {
        const float ca = std::cos(az[k]);
        const float sa = std::sin(az[k]);
        const float cd = std::cos(dip[k]);
        const float sd = std::sin(dip[k]);
        // Each point is cos t times the strike (ca, sa, 0) plus sin t times (-cd·sa, cd·ca, sd),
        // two orthogonal unit vectors, so every point is a unit vector. For az = 0 and dip = pi/2,
        // t = pi/2 gives (0, 0, 1).
        const float p = cd * sa;
        const float q = cd * ca;
        for (std::int32_t i = 0; i < np; ++i) {
            const float xp = cc2dbuff.xp[i];
            const float yp = cc2dbuff.yp[i];
            cc3dbuff.xe[i] = ca * xp - p * yp;
            cc3dbuff.ye[i] = sa * xp + q * yp;
            cc3dbuff.ze[i] = sd * yp;
        }
        project_and_draw(np);
    }
}

// The three columns are orthonormal: for az = 0 and pl = 0 they are (0, 0, -1), (0, 1, 0) and (1,
// 0, 0).
void axfram(float az, float pl)
{
    const float ca = std::cos(az);
    const float sa = std::sin(az);
    const float cp = std::cos(pl);
    const float sp = std::sin(pl);
    float* u = axf.u;
    // Column 1: perpendicular to the axis, on its upper side.
    u[0] = sp * ca;
    u[1] = sp * sa;
    u[2] = -cp;
    // Column 2: horizontal, towards azimuth + 90 degrees.
    u[3] = -sa;
    u[4] = ca;
    u[5] = 0.0f;
    // Column 3: the axis.
    u[6] = cp * ca;
    u[7] = cp * sa;
    u[8] = sp;
}

void dspscafaph(float az, float pl, float cone, float arc1, float arc2)
{
    axfram(az, pl);
    const float ch = std::cos(cone);
    const float sh = std::sin(cone);
    float* u = axf.u;
    // Scaling the first two columns by sin(cone) and the axis by cos(cone) makes each point
    // cos(cone)·axis + sin(cone)·(cos t·column 1 + sin t·column 2), a unit vector at angle cone
    // from the axis.
    for (std::int32_t k = 0; k < 6; ++k) u[k] = u[k] * sh;
    for (std::int32_t k = 6; k < 9; ++k) u[k] = u[k] * ch;

    const float quotient = std::fabs(arc2 - arc1) * static_cast<float>(dspgcbk.npgc) / anglerad.rad180;
    // With npgc = 40, a span of pi/2 gives 20 points, while a span of 0.01 truncates to 0 and is
    // raised to 2.
    std::int32_t count = std::max(truncated_to_int32(quotient), 2);
    // count is a local, so the correction made here leaves dspgcbk.npgc untouched, unlike in
    // dspgcfadn.
    const std::int32_t np = set_running_point(count, arc1, arc2);
    for (ptblock.ipt = 1; ptblock.ipt <= np; ++ptblock.ipt) {
        // Unlike the great circles, the samples are offset by ptblock.pti.
        ptblock.pt = ptblock.ptd * static_cast<float>(ptblock.ipt - 1) + ptblock.pti;
        cc2dbuff.xp[ptblock.ipt - 1] = std::cos(ptblock.pt);
        cc2dbuff.yp[ptblock.ipt - 1] = std::sin(ptblock.pt);
    }

    for (std::int32_t i = 0; i < np; ++i) {
        const float xp = cc2dbuff.xp[i];
        const float yp = cc2dbuff.yp[i];
        cc3dbuff.xe[i] = u[3] * yp + u[0] * xp + u[6];
        cc3dbuff.ye[i] = u[4] * yp + u[1] * xp + u[7];
        cc3dbuff.ze[i] = u[5] * yp + u[2] * xp + u[8];
    }
    project_and_draw(np);
}

// Modes 2 and 3 load the stored count and modes 4 and 5 reset it to 40; even modes then run the
// menu, whose prompt is bounded to 1..1000. Every mode ends by storing npgc, so the caller's value
// is written back even when no branch changed it.
void sdspgc(std::int32_t& npgc, std::int32_t inter)
{
    if (inter == 2 || inter == 3) npgc = dspgcbk.npgc;
    if (inter == 4 || inter == 5) {
        submenuhead(sdspgc_id);
        stereo::write_lines({"INITIALIZING GREAT CIRCLE PARAMETERS"});
        npgc = kDefaultNpgc;
    }
    if (stereo::is_even(inter)) {
        for (;;) {
            submenuhead(sdspgc_id);
            write_menu_rule();
            stereo::write_lines({"      GREAT CIRCLES PARAMETERS: "});
            write_menu_rule();
            textio::write(iocom.iuout, "(5(1x,a,1x,i))", {"nb of points to draw ..........10", npgc});
            write_menu_rule();
            stereo::write_lines({"EXIT ..........................99"});
            write_menu_rule();
            const std::int32_t choice = ask_submenu_choice();
            if (choice == 99) break;
            if (choice == 10) {
                std::int32_t ierr = 0;
                inintegvindef(npgc, "nb of pts per great circle", npgc, 1, 1000, ierr);
            }
        }
    }
    dspgcbk.npgc = npgc;
}
