#pragma once

#include <cstdint>

// Direction cosines to longitude and latitude, in radians, for n points.
// Directions: x1 towards azimuth 0, x2 towards azimuth 90 degrees, x3 down.
// lon(i) is the azimuth from x1 towards x2, in (-pi, pi]; lat(i) the plunge.
//
// Every point is read whole before its results are stored, so lon and lat
// may be the very arrays vx and vy (the stereonet drawers convert in place).
// A vector whose squared length is off 1 by more than 5e-5 is rescaled to
// unit length, with a warning block when its length is off by more than 1e-4.
// n below 1 converts nothing.
void cc2lln(float* lon, float* lat, const float* vx, const float* vy, const float* vz, std::int32_t n);
