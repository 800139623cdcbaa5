/*
 * Draws each arrow with two usline calls: the shaft from the start to the point 0.6 of the way to
 * the tip, then a closed four-point head around that point.
 */
#include "plot/geofigplotlib/usarrow1.h"

#include "plot/plt_lib/usline.h"

void usarrow1(const float* x1, const float* y1, const float* x2, const float* y2, std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i) {
        const float dx = 0.6f * (x2[i] - x1[i]);
        const float dy = 0.6f * (y2[i] - y1[i]);
        const float xm = x1[i] + dx;
        const float ym = y1[i] + dy;
        // (wx, wy) is the scaled shaft turned a quarter turn: for (0, 0) to (1, 0), dx = 0.6 and
        // the head corners are at y = +-0.15.
        const float wx = -0.25f * dy;
        const float wy = 0.25f * dx;
        const float xshaft[] = {x1[i], xm};
        const float yshaft[] = {y1[i], ym};
        usline(xshaft, yshaft, 2);
        const float xhead[] = {xm + wx, xm - wx, x2[i], xm + wx};
        const float yhead[] = {ym + wy, ym - wy, y2[i], ym + wy};
        usline(xhead, yhead, 4);
    }
}
