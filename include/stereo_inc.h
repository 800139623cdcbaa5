#pragma once

#include <array>
#include <cstdint>
#include <string>

// The stereonet records: the projection in force and its parameters, the
// density of the drawn circles, the working frame of a small circle, the axis
// symbols and the frame settings. All zero (texts blank) until the start-up
// sets them; each is written only by the routines named with it.

// The projection number: 1 Wulff direct, 2 Wulff retrograde, 3 Schmidt
// direct, 4 Schmidt retrograde. Written only by sspro.
struct sprojtype_record {
    std::int32_t iproj = 0;
};

// Colatitude limit of the Wulff projection, radians. Written only by swulf.
struct wulfparams_record {
    float wulfcmax = 0.0f;
};

// Colatitude limit and radial scale (the square root of 2) of the Schmidt
// projection. Written only by sschmidt.
struct schmidtparams_record {
    float schmidtcmax = 0.0f;
    float schmidtscale = 0.0f;
};

// Points per great circle, that is per pi radians of curve parameter; also
// the density of the small circles. Written by sdspgc (and corrected in place
// by the great-circle drawer's running point).
struct dspgcbk_record {
    std::int32_t npgc = 0;
};

// The frame of the axis of the small circle being drawn, 3 x 3 stored column
// by column: u[(i - 1) + 3 (j - 1)] is element (i, j). Column 1 is
// perpendicular to the axis on its upper side, column 2 horizontal towards
// azimuth + 90 degrees, column 3 the axis. Working storage of dspscafaph.
struct axf_record {
    float u[9] = {};
};

// The axis symbols: a plot symbol type when the absolute value is 99 or less
// (negative = filled), 100 a radial line, 101 an arrow. The alternate symbol
// marks axes of the opposite hemisphere. Written by sdspaxsymb.
struct dspaxbk_record {
    std::int32_t isymbstd = 0;
    std::int32_t isymbalt = 0;
};

// The stereonet frame settings. Written by srepstereo0, srepstereolabel1 and
// srepstereonp.
inline constexpr std::int32_t nframelabels = 6;
inline constexpr std::size_t framelabellength = 15;

struct stefram2_record {
    std::int32_t npframe = 0;                  // points of the primitive circle
    std::array<bool, nframelabels> llabel{};   // draw flag of each label (only 3..6 consulted)
    bool laxis = false;                        // draw the two diameters
    bool ltics = false;                        // draw the ticks
    std::array<std::string, nframelabels> label{
        std::string(framelabellength, ' '), std::string(framelabellength, ' '), std::string(framelabellength, ' '),
        std::string(framelabellength, ' '), std::string(framelabellength, ' '), std::string(framelabellength, ' ')};
};

inline sprojtype_record sprojtype;
inline wulfparams_record wulfparams;
inline schmidtparams_record schmidtparams;
inline dspgcbk_record dspgcbk;
inline axf_record axf;
inline dspaxbk_record dspaxbk;
inline stefram2_record stefram2;
