#pragma once

#include <cstdint>

// Great circles of planes and small circles around axes, built as unit
// vectors in the curve buffers, projected with the projection in force and
// drawn as one polyline each in user units of the current subplot. Angles
// are radians. Nothing is allocated: the points go through cc2dbuff,
// cc3dbuff and the running point.

// The lower half of the great circle of each of n planes (strike azimuth,
// dip), from the strike through the dip vector to the opposite strike, with
// dspgcbk.npgc points. The cosine and sine samples are computed once per
// call, before any plane.
void dspgcfadn(const float* az, const float* dip, std::int32_t n);

// The small circle of half angle cone around the axis (az, pl), from the arc
// angle arc1 to arc2, measured around the axis from its upper side. npgc
// points per pi radians of arc angle, never fewer than 2. Rewrites axf.
void dspscafaph(float az, float pl, float cone, float arc1, float arc2);

// Fills axf with the frame of the axis (az, pl).
void axfram(float az, float pl);

// Settings of the number of points per great circle (record dspgcbk).
void sdspgc(std::int32_t& npgc, std::int32_t inter);
