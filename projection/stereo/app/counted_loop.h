#pragma once

#include <cstdint>

// The counted loops of the drawing commands: an integer variable runs from a
// first to a last value by a step, the number of passes being fixed once,
// before the first pass, as (last - first + step) / step truncated toward
// zero (no pass when it is 0 or less).
namespace stereo_app {

// The number of passes. Worked out in 64 bits, so no bound of the 32-bit
// range can overflow it; a step of 0 gives no pass (the settings refuse that
// step, and a loop must never divide by it); a count beyond the 32-bit range
// is held at its largest value.
std::int32_t counted_passes(std::int32_t first, std::int32_t last, std::int32_t step);

// Calls body(v) for each value of the loop variable, as a float. The variable
// lives in 64 bits: its step after the last pass never overflows.
template <class Body>
void for_counted(std::int32_t first, std::int32_t last, std::int32_t step, Body&& body)
{
    const std::int32_t passes = counted_passes(first, last, step);
    std::int64_t v = first;
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        body(static_cast<float>(v));
        v += step;
    }
}

}  // namespace stereo_app
