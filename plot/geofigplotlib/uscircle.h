#pragma once

#include <cstdint>

// Circles and arcs in user units of the current subplot, sampled through the
// running point (ptblock) into the curve buffer cc2dbuff and drawn by usline.
// npts is the number of points of a whole circle; an arc gets its share.

// The full circle of centre (xc, yc) and radius r, closed on its first point.
void uscircle(float xc, float yc, float r, std::int32_t npts);

// The arc from angle a1 to a2 (radians, from the user x axis towards the y
// axis), in the direction of a2 - a1, both ends included. The count is
// trunc(|a2 - a1| x npts / 2pi), which the running point corrects into
// 1..1000 with its reports; a count below 2 draws one point at a1.
void usacircle(float xc, float yc, float r, float a1, float a2, std::int32_t npts);
