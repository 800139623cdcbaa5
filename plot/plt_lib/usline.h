#pragma once

#include <cstdint>

// Draws the polyline through n points given in user units of the current
// subplot (the arrays are not modified): chunks of at most 501 points go
// through the plot buffer to the device's deline, each chunk starting on the
// previous chunk's last point so that the line has no gap. n = 1 draws one
// point; n below 1 draws nothing, after buffer2's error block.
void usline(const float* xu, const float* yu, std::int32_t n);

// Copies points is to min(is + nb - 1, nx) of the polyline x, y (nx points,
// numbered from 1) into xb, yb (room for nb), sets nout to their number and
// is to the number of the last point copied. A start outside 1..nx is
// reported in an error block and leaves xb, yb, nout and is unchanged.
void buffer2(float* xb, float* yb, std::int32_t nb, std::int32_t& nout, const float* x, const float* y,
             std::int32_t nx, std::int32_t& is);
