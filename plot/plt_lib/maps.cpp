/*
 * Holds each subplot's affine maps (user units to page cm to device units) in plt1blk and applies
 * them to points. sus2cm1 sets a user-to-cm map and derives two maps from it: the cm-to-user map,
 * and, while a plot is open, the user-to-device map. The user-to-device map composes it with the
 * page's cm-to-device matrix and the subplot's own offset. Conversions read the current subplot,
 * plt1blk.isubplot.
 */
#include "plot/plt_lib/maps.h"

#include "math/matrices.h"
#include "plot/plt_lib/mus2cm1.h"
#include "plotmaps_inc.h"
#include "sio_inc.h"

namespace {

// Subplot numbers run 1..40; the arrays of plt1blk count from 0.
std::int32_t current_index() { return plt1blk.isubplot - 1; }

void invert_user_to_cm(std::int32_t k)
{
    float* matrix = &plt1blk.cmtous[k][0][0];
    float* offset = plt1blk.cm0tous[k];
    m22invert(matrix, &plt1blk.ustocm[k][0][0]);
    mnpxvp(offset, matrix, plt1blk.us0tocm[k], 2, 2);
    // The inverse of cm = M u + c is u = M⁻¹ cm − M⁻¹ c: the product just formed, negated.
    offset[0] = -offset[0];
    offset[1] = -offset[1];
}

void compose_user_to_device(std::int32_t k)
{
    float* offset = plt1blk.us0tode[k];
    // de = D (M u + c) + d: first the matrix D M, then the offset D c + d; D (cmtode) is one for
    // the page, d is the subplot's own.
    mnpxmpq(&plt1blk.ustode[k][0][0], &plt1blk.cmtode[0][0], &plt1blk.ustocm[k][0][0], 2, 2, 2);
    mnpxvp(offset, &plt1blk.cmtode[0][0], plt1blk.us0tocm[k], 2, 2);
    offset[0] = offset[0] + plt1blk.cm0tode[k][0];
    offset[1] = offset[1] + plt1blk.cm0tode[k][1];
}

// One affine map applied to n points: the two sums of each coordinate in the
// order (m(i,1) x + offset(i)) + m(i,2) y, both coordinates formed before
// either is stored, so the outputs may be the inputs.
void apply_affine(const float (&m)[2][2], const float (&offset)[2], float* xout, float* yout,
                  const float* xin, const float* yin, std::int32_t n)
{
    // The record keeps each matrix by columns, m[j][i] being element (i+1, j+1). Example: xx 2, xy
    // 0, offset 10 and the point (3, 5) give (2·3 + 10) + 0·5 = 16 cm.
    const float m11 = m[0][0], m21 = m[0][1], m12 = m[1][0], m22 = m[1][1];
    for (std::int32_t i = 0; i < n; ++i) {
        const float x = xin[i], y = yin[i];
        const float xmapped = (m11 * x + offset[0]) + m12 * y;
        const float ymapped = (m21 * x + offset[1]) + m22 * y;
        xout[i] = xmapped;
        yout[i] = ymapped;
    }
}

}  // namespace

void sus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy,
             std::int32_t inter)
{
    // Modes 6 and 7 run the whole body once per subplot, every pass starting from the default, so
    // mode 6 offers the dialogue once for each of the nsubplots.
    const bool every_subplot = inter == 6 || inter == 7;
    const std::int32_t first = every_subplot ? 0 : current_index();
    const std::int32_t last = every_subplot ? nsubplots - 1 : current_index();
    for (std::int32_t k = first; k <= last; ++k) {
        float(&offset)[2] = plt1blk.us0tocm[k];
        float(&matrix)[2][2] = plt1blk.ustocm[k];
        if (inter == 2 || inter == 3) {
            xcm0 = offset[0];
            ycm0 = offset[1];
            xx = matrix[0][0];
            yx = matrix[0][1];
            xy = matrix[1][0];
            yy = matrix[1][1];
            if (inter == 3) return;
        }
        if (inter >= 4 && inter <= 7) {
            xcm0 = 10.0f;
            ycm0 = 10.0f;
            xx = 1.0f;
            xy = 0.0f;
            yx = 0.0f;
            yy = 1.0f;
        }
        // A mode outside 2..7 stores the caller's values as 0 and 1 do, with the dialogue when it
        // is even.
        if (inter % 2 == 0) mus2cm1(xcm0, ycm0, xx, xy, yx, yy);
        offset[0] = xcm0;
        offset[1] = ycm0;
        matrix[0][0] = xx;
        matrix[0][1] = yx;
        matrix[1][0] = xy;
        matrix[1][1] = yy;
        invert_user_to_cm(k);
        if (iocom.lplotopen) compose_user_to_device(k);
    }
}

void scm2us() { invert_user_to_cm(current_index()); }

void sus2de() { compose_user_to_device(current_index()); }

void us2de(float* xde, float* yde, const float* xu, const float* yu, std::int32_t n)
{
    const std::int32_t k = current_index();
    apply_affine(plt1blk.ustode[k], plt1blk.us0tode[k], xde, yde, xu, yu, n);
}

void cm2de(float* xde, float* yde, const float* xcm, const float* ycm, std::int32_t n)
{
    apply_affine(plt1blk.cmtode, plt1blk.cm0tode[current_index()], xde, yde, xcm, ycm, n);
}

void lengthcm2de(float& dlen, float cmlen) { dlen = plt1blk.cmtodelen * cmlen; }
