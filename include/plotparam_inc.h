#pragma once

#include <cstdint>
#include <string>

// The plot attributes: one record for the whole run, kept by the attribute
// setters and read by the devices each time they draw. Every field is zero
// until splotattributes(…, 5) runs at start-up. Colour indices run 0..18;
// index 0 is the background colour.
struct plt2blk_record {
    float red[19] = {};         // colour table, percent 0..100
    float green[19] = {};
    float blue[19] = {};
    float linewidth = 0.0f;     // cm; sent to the device, never read by it
    float textsize = 0.0f;      // cm
    float textangle = 0.0f;     // degrees
    float symbolsize = 0.0f;    // cm; the symbol radius is half of it
    std::int32_t colornb = 0;   // highest usable colour index, 1..18
    std::int32_t curcolor = 0;  // colour last written by the PostScript device
    bool colorplot = false;     // false (black and white) exactly when colornb is 1
    std::int32_t linecolor = 0;
    std::int32_t fillstyle = 0;  // 0 hollow, 1 filled
    std::int32_t fillcolor = 0;
    // Justification code -11..11: |just| mod 4 is the column of the text point
    // (1 left, 2 centre, 3 right), |just| / 4 its row (0 bottom, 1 middle,
    // 2 top); a negative code ignores leading and trailing blanks.
    std::int32_t textalign = 0;
    std::int32_t textfont = 0;  // 1..16; sent to the device, never read by it
    std::int32_t textcolor = 0;
    std::int32_t symboltype = 0;  // a negative type draws the shape filled
};

inline plt2blk_record plt2blk;

// The plot texts: blank until the start-up initialisation; each text keeps
// its declared length.
struct pltcharblk_record {
    std::string subplotitle[40];  // 20 characters each; nothing sets them
    std::string colornam[19];     // 8 characters each, indices 0..18

    pltcharblk_record() {
        for (std::string& title : subplotitle) title.assign(20, ' ');
        for (std::string& name : colornam) name.assign(8, ' ');
    }
};

inline pltcharblk_record pltcharblk;
