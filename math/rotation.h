#pragma once

#include <span>

// The x1 axis (1, 0, 0) turned by the z-x-z Euler angles e (radians): about
// x3 by e[2], then about x1 by e[1], then about x3 by e[0]. The angles are
// read before v is written, so v may be e itself.
void euler2(std::span<float, 3> v, std::span<const float, 3> e);

// v := (a, b, c).
void mat3x1(std::span<float, 3> v, float a, float b, float c);
