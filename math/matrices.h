#pragma once

#include <cstdint>

// Small dense matrices of floats, stored column by column as Fortran stores
// them: element (i, j) of an n-row matrix (1-based) is at index
// (i - 1) + n * (j - 1). A 2x2 map is thus {(1,1), (2,1), (1,2), (2,2)}.
//
// Each routine forms its whole result before storing it, so an output may be
// the very array of an input (callers compose and invert maps in place).

// anq(n, q) := bnp(n, p) x cpq(p, q). With p below 1 the result is all zeros;
// with n or q below 1 nothing is written.
void mnpxmpq(float* anq, const float* bnp, const float* cpq, std::int32_t n, std::int32_t p,
             std::int32_t q);

// w(n) := anp(n, p) x v(p). With p below 1 the result is all zeros; with n
// below 1 nothing is written.
void mnpxvp(float* w, const float* anp, const float* v, std::int32_t n, std::int32_t p);

// binv(2, 2) := the inverse of b(2, 2), adjugate over determinant. A
// determinant that is not a finite normal float (0, subnormal, infinite,
// NaN), or one whose inverse elements are not all finite, is reported as a
// recoverable error (the user may stop the run there) and binv is left as it
// was.
void m22invert(float* binv, const float* b);
