#pragma once

#include <cstdint>

// The four stereonet projections: directions given as azimuth and plunge
// (radians; azimuth from x1 towards x2, plunge positive downward) to points
// of the plot plane in user units, where the primitive circle has radius 1
// and the downward vertical lands at (0, 0). Upward directions land outside.

// Projects n points with the projection in force (sprojtype.iproj): 1 Wulff
// direct, 2 Wulff retrograde, 3 Schmidt direct, 4 Schmidt retrograde. x may
// be the array az and y the array pl. A number outside 1..4 is reported and
// the projection dialogue chooses one.
void spron(float* x, float* y, const float* az, const float* pl, std::int32_t n);

// Equal-angle (stereographic) projection: x = r cos az, y = r sin az with
// r = tan(c / 2), c the colatitude capped at wulfparams.wulfcmax. The outputs
// may be any of the input arrays.
void wulfn(float* x, float* y, const float* az, const float* pl, std::int32_t n);

// Equal-area (Lambert azimuthal) projection: as wulfn with
// r = sin(c / 2) x schmidtscale, c capped at schmidtparams.schmidtcmax.
void schmidtn(float* x, float* y, const float* az, const float* pl, std::int32_t n);

// Settings of the projection number (record sprojtype) with its dialogue;
// after a choice initialises the chosen projection's parameters.
void sspro(std::int32_t& iproj, std::int32_t inter);

// Settings of the Wulff and Schmidt parameters; cmax is the colatitude limit
// in degrees (180 in modes 4..7).
void swulf(float& cmax, std::int32_t inter);
void sschmidt(float& cmax, std::int32_t inter);
