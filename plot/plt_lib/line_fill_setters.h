#pragma once

#include <cstdint>

// The line and fill attributes of the plot (record plt2blk). Like every
// attribute setter they take the value, in and out, and the mode inter 0..7:
// 0 and 1 store the caller's value (0 through the menu), 2 and 3 load the
// stored value (2 then through the menu and stored again, 3 only returns it),
// 4 and 5 reset to the default (4 through the menu, 5 announced), 6 and 7
// store nothing (a colour's 6 shows the menu all the same). Every mode but 3
// sends the stored line width to an open plot; the fill style and the
// colours are read by the device as it draws. A value out of range is
// corrected in place with a warning: a width or a style in modes 0 and 1, a
// colour in every mode. setter_protocol.h tables the modes of each family.

// Line width in cm (above 0.01, at most 1000; default 0.02); sent to an
// open plot in device units.
void slinewidth(float& width, std::int32_t inter);
// Line colour index 0..colornb (default 1), checked in every mode 0..7.
void slinecolor(std::int32_t& icolor, std::int32_t inter);
// Polygon fill colour index 0..colornb (default 8), checked in every mode 0..7.
void sfillcolor(std::int32_t& icolor, std::int32_t inter);
// Polygon fill style: 0 hollow, 1 filled (default).
void sfillstyle(std::int32_t& istyle, std::int32_t inter);
