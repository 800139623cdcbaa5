#pragma once

#include <cstdint>

// All plot attributes at once: 4 and 5 store every default (start-up passes
// 5), 7 re-sends line width, text size and font to a plot just opened, any
// even mode opens the attribute menu (4 after the reset). Other odd modes do
// nothing.
void splotattributes(std::int32_t inter);

// The line style: accepted and ignored.
void slinestyle(std::int32_t& istyle, std::int32_t inter);
