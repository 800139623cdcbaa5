#pragma once

#include <cstdint>

// The two-dimensional curve buffer: point k+1 of the curve being drawn at
// (xp[k], yp[k]). As large as the running point's largest count, so a curve
// sampled through the running point always fits. Whoever draws a curve fills
// it from its first point and hands it on at once; nothing carries over.
inline constexpr std::int32_t ncurvebuff = 1000;

struct cc2dbuff_record {
    float xp[ncurvebuff] = {};
    float yp[ncurvebuff] = {};
};

inline cc2dbuff_record cc2dbuff;
