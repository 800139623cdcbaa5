#pragma once

#include <cstdint>

// The coordinate maps of the current subplot (record plt1blk): user units to
// centimetres on the page to device units. Every conversion forms both
// coordinates of a point before storing either, so the outputs may be the
// very arrays of the inputs: callers convert in place.

// Sets the user-to-cm map (offset in cm, then the matrix elements (1,1),
// (1,2), (2,1), (2,2)) of the current subplot, or of all 40 with modes 6 and
// 7, and refreshes its derived maps (user-to-device only while a plot is
// open). 2, 3 load the stored map (3 returns it without storing); 4 to 7
// start from the default map; an even mode offers the dialogue mus2cm1.
void sus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy,
             std::int32_t inter);

// The current subplot's cm-to-user map, the inverse of its user-to-cm map.
void scm2us();
// The current subplot's user-to-device map, its user-to-cm map composed with
// the device's cm-to-device map.
void sus2de();

// n points from user units (us2de) or page centimetres (cm2de) to device
// units; n below 1 converts nothing.
void us2de(float* xde, float* yde, const float* xu, const float* yu, std::int32_t n);
void cm2de(float* xde, float* yde, const float* xcm, const float* ycm, std::int32_t n);

// A length from cm to device units.
void lengthcm2de(float& dlen, float cmlen);
