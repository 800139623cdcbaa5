/*
 * Rotates the x1 axis by z-x-z Euler angles, taking each angle's cosine and sine once, and sets a
 * 3-vector from three scalars.
 */
#include "math/rotation.h"

#include <cmath>

void euler2(std::span<float, 3> v, std::span<const float, 3> e)
{
    float c[3];
    float s[3];
    for (int k = 0; k < 3; ++k) {
        c[k] = std::cos(e[k]);
        s[k] = std::sin(e[k]);
    }
    v[0] = c[2] * c[0] - (c[1] * s[0]) * s[2];
    v[1] = s[0] * c[2] + (c[1] * c[0]) * s[2];
    v[2] = s[1] * s[2];
}

void mat3x1(std::span<float, 3> v, float a, float b, float c)
{
    v[0] = a;
    v[1] = b;
    v[2] = c;
}
