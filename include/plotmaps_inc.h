#pragma once

#include <cstdint>

// The coordinate maps of the plot: for each of the 40 subplots an affine map
// from user units to centimetres on the page, its inverse, and its
// composition with the device's map from centimetres to device units.
//
// Every 2x2 map is stored column by column, element order (1,1), (2,1),
// (1,2), (2,2), which the matrix routines of math/ expect. The arrays keep
// that order with their indices reversed and counted from 0: cmtode[j][i] is
// element (i+1, j+1); ustocm[k][j][i] is element (i+1, j+1) of subplot k+1;
// cm0tode[k][i] is component i+1 of subplot k+1's offset. So &ustocm[k][0][0]
// is subplot k+1's matrix as the matrix routines take it.
//
// Zero until written: a device's scm2de fills the cm-to-device part when a
// plot opens; sus2cm1 keeps the user-to-cm maps (and their inverses), sus2de
// composes the user-to-device maps; ssubplot alone selects isubplot.
inline constexpr std::int32_t nsubplots = 40;

struct plt1blk_record {
    float cm0tode[nsubplots][2] = {};  // cm-to-device offset of each subplot, device units
    float cmtode[2][2] = {};    // cm-to-device matrix, common to all subplots
    float cmtodelen = 0.0f;     // device units per cm, for lengths
    float us0tode[nsubplots][2] = {};     // user-to-device offset = cmtode x us0tocm + cm0tode
    float ustode[nsubplots][2][2] = {};   // user-to-device matrix = cmtode x ustocm
    float us0tocm[nsubplots][2] = {};     // user-to-cm offset (xcm0, ycm0), cm
    float ustocm[nsubplots][2][2] = {};   // user-to-cm matrix: (1,1) xx, (2,1) yx, (1,2) xy, (2,2) yy
    float cm0tous[nsubplots][2] = {};     // cm-to-user offset = -(cmtous x us0tocm)
    float cmtous[nsubplots][2][2] = {};   // cm-to-user matrix, the inverse of ustocm
    // The current subplot, 1..40. It starts at 1 rather than at zero, which
    // is no subplot, so that every map read before the first selection is
    // one of the 40.
    std::int32_t isubplot = 1;
};

inline plt1blk_record plt1blk;

// What every device's scm2de writes: the same scale on both axes, no
// rotation, and no offset for any subplot (the page's origin is the device's).
inline void fill_uniform_cm_to_device(float units_per_cm)
{
    for (auto& offset : plt1blk.cm0tode) {
        offset[0] = 0.0f;
        offset[1] = 0.0f;
    }
    plt1blk.cmtodelen = units_per_cm;
    plt1blk.cmtode[0][0] = units_per_cm;
    plt1blk.cmtode[0][1] = 0.0f;
    plt1blk.cmtode[1][0] = 0.0f;
    plt1blk.cmtode[1][1] = units_per_cm;
}
