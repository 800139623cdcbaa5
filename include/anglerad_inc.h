#pragma once

// Angle constants in radians, single precision. Zero until trigoset fills
// them at start-up, before anything reads them; never changed afterwards.
struct anglerad_record {
    float rad45 = 0.0f;    // pi/4
    float rad60 = 0.0f;    // pi/3
    float rad90 = 0.0f;    // pi/2
    float rad135 = 0.0f;   // 3pi/4
    float rad180 = 0.0f;   // pi
    float rad270 = 0.0f;   // 3pi/2
    float rad360 = 0.0f;   // 2pi
    float deg2rad = 0.0f;  // pi/180: degrees to radians
    float rad2deg = 0.0f;  // 180/pi: radians to degrees
};

// The first seven constants minus 1e-5: bounds just inside an angle.
struct angleradi_record {
    float rad45i = 0.0f;
    float rad60i = 0.0f;
    float rad90i = 0.0f;
    float rad135i = 0.0f;
    float rad180i = 0.0f;
    float rad270i = 0.0f;
    float rad360i = 0.0f;
};

// The first seven constants plus 1e-5: bounds just beyond an angle.
struct anglerads_record {
    float rad45s = 0.0f;
    float rad60s = 0.0f;
    float rad90s = 0.0f;
    float rad135s = 0.0f;
    float rad180s = 0.0f;
    float rad270s = 0.0f;
    float rad360s = 0.0f;
};

inline anglerad_record anglerad;
inline angleradi_record angleradi;
inline anglerads_record anglerads;
