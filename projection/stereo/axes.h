#pragma once

#include <cstdint>

// Axes and slip lines: each drawn at the projection of its lower-hemisphere
// direction as a plot symbol, a short radial line or an arrow, as the axis
// symbols of dspaxbk say. Angles are radians.

// Draws n axes (azimuth, plunge). An upward axis is drawn at its opposite
// direction: with the alternate symbol, or as a line or arrow pointing
// inwards. The plot symbol type is left as found.
void dspaxfapn(const float* az, const float* pl, std::int32_t n);

// Draws the slip lines of n planes (strike azimuth, dip, rake); n is
// corrected into 1..1000 first. Overwrites cc2dbuff and the running point's
// count.
void dspaxfadrn(const float* az, const float* dip, const float* rake, std::int32_t n);

// Settings of the standard and alternate axis symbols (record dspaxbk), with
// range check and dialogue; mode 200 runs the set-up dialogue and returns
// the answer without storing it.
void sdspaxsymb(std::int32_t& isymbstda, std::int32_t& isymbalta, std::int32_t inter);
