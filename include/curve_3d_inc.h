#pragma once

#include <cstdint>

#include "curve_2d_inc.h"

// The three-dimensional curve buffer of the stereonet drawers: point k+1 of
// the curve being built at (xe[k], ye[k], ze[k]). A drawer fills it with
// direction cosines (x1 towards azimuth 0, x2 towards azimuth 90 degrees, x3
// down), turns them in place into azimuth and plunge in xe and ye, then into
// plot coordinates, and hands the polyline on at once; nothing carries over
// from one curve to the next. As large as the two-dimensional buffer.
struct cc3dbuff_record {
    float xe[ncurvebuff] = {};
    float ye[ncurvebuff] = {};
    float ze[ncurvebuff] = {};
};

inline cc3dbuff_record cc3dbuff;
