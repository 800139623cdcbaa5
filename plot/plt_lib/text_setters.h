#pragma once

#include <cstdint>

// The text attributes of the plot (record plt2blk), set in the modes of every
// attribute setter (see line_fill_setters.h). Font and size are sent to an
// open plot; alignment, angle and colour are read by the device as it draws.

// Justification code -11..11 without 0, 4 and 8 in absolute value (default -1).
void stextalign(std::int32_t& just, std::int32_t inter);
// Text angle in degrees, unchecked (default 0).
void stextangle(float& angle, std::int32_t inter);
// Text colour index 0..colornb (default 1), checked in every mode 0..7; mode
// 3 stores the index it had to correct.
void stextcolor(std::int32_t& icolor, std::int32_t inter);
// Font number 1..16 (default 1 = Helvetica).
void stextfont(std::int32_t& font, std::int32_t inter);
// Text height in cm (above 0.02, at most 1000; default 0.5).
void stextsize(float& height, std::int32_t inter);
