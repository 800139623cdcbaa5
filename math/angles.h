#pragma once

// Fills the angle constants of anglerad_inc.h, announcing it under a menu
// head on iuout. The main program calls it once, before the first rad.
void trigoset();

// Degrees to radians: one single-precision product with anglerad.deg2rad,
// so rad(180.0f) is exactly anglerad.rad180.
float rad(float deg);
