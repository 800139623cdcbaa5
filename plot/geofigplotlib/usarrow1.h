#pragma once

#include <cstdint>

// n arrows in user units of the current subplot, arrow i from (x1[i], y1[i])
// to its tip (x2[i], y2[i]): a shaft over 60 percent of the length, then a
// closed, unfilled triangular head whose base, across the shaft's end, is 0.3
// of the length wide.
void usarrow1(const float* x1, const float* y1, const float* x2, const float* y2, std::int32_t n);
