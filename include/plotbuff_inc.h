#pragma once

#include <cstdint>

// The plot buffer: the device coordinates of the polyline chunk or symbol
// being drawn, point k+1 at (xdevbuff[k], ydevbuff[k]). Scratch: filled just
// before a device call and consumed by it. Devices may rewrite what they are
// given, so this buffer (or a local copy) is all that ever reaches them,
// never a caller's array.
inline constexpr std::int32_t ndevbuff = 501;

struct pltbuff1_record {
    float xdevbuff[ndevbuff] = {};
    float ydevbuff[ndevbuff] = {};
};

inline pltbuff1_record pltbuff1;
