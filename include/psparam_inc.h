#pragma once

#include <cstdint>
#include <string>

// The state of the PostScript device: one record for the whole run, private
// to the device. All numbers are zero when the program starts; every plot
// opening fills the record anew (psfont and pstextsize come afterwards, from
// the attribute re-send of the plot library).
inline constexpr std::int32_t npsfonts = 16;
inline constexpr std::size_t npsfontname = 22;

struct psparams_record {
    std::int32_t psunit = 0;      // channel of the settings file, then of the plot file (50)
    std::int32_t psfont = 0;      // current font number, 1..16
    std::int32_t pstype = 0;      // 1 "Compressed", 2 "NeWS", 3 "Illustrator v.2 = 88"
    std::int32_t pspages = 0;     // number of the current page, 1 after the opening
    std::int32_t pspathopen = 0;  // 1 while a path is started and not yet stroked
    float pstextsize = 0.0f;      // text height in points
    // For each font number (index 0 is font 1), what the type writes to
    // select the font, blank-padded to 22 characters.
    std::string fonts[npsfonts];
    // Page orientation: "P  " portrait, "LUS" landscape US Letter, "LA4"
    // landscape A4; a code read from the settings file is used unchanged.
    std::string psorient = std::string(3, ' ');

    psparams_record() {
        for (std::string& font : fonts) font.assign(npsfontname, ' ');
    }
};

inline psparams_record psparams;
