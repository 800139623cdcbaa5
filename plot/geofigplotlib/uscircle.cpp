/*
 * Samples a circle or arc into the curve buffer through the running point and draws it with one
 * usline call; uscircle is usacircle from 0 to rad360.
 */
#include "plot/geofigplotlib/uscircle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "anglerad_inc.h"
#include "curve/loop_rule.h"
#include "curve/running_point.h"
#include "curve_2d_inc.h"
#include "curve_param_inc.h"
#include "plot/plt_lib/usline.h"
#include "math/truncation.h"

void uscircle(float xc, float yc, float r, std::int32_t npts)
{
    usacircle(xc, yc, r, 0.0f, anglerad.rad360, npts);
}

void usacircle(float xc, float yc, float r, float a1, float a2, std::int32_t npts)
{
    // In single precision: a quarter turn at 200 points gives 50, a full turn at 23 gives 22.
    std::int32_t np = truncated_to_int32(std::fabs(a2 - a1) * static_cast<float>(npts) / anglerad.rad360);
    scptnp(np, 1);
    float ptia = a1, ptfa = a2;
    scptif(ptia, ptfa, 1);
    scptend(101, 1);
    // Starting one step ptd before pti makes the loop's first increment land on pti.
    ptblock.pt = ptblock.pti - ptblock.ptd;
    // scptnp keeps np within 1..1000, the size of the curve buffer.
    const std::int32_t count = std::min(ptblock.np, ncurvebuff);
    for (ptblock.ipt = 1; ptblock.ipt <= count; ++ptblock.ipt) {
        ptblock.pt = ptblock.pt + ptblock.ptd;
        cc2dbuff.xp[ptblock.ipt - 1] = std::cos(ptblock.pt) * r + xc;
        cc2dbuff.yp[ptblock.ipt - 1] = std::sin(ptblock.pt) * r + yc;
    }
    usline(cc2dbuff.xp, cc2dbuff.yp, count);
}
