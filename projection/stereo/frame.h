#pragma once

#include <cstdint>
#include <string>

// The stereonet frame: the primitive circle, the two diameters, a tick every
// 10 degrees just outside the circle, the two direction labels and up to four
// corner labels, in user units of the current subplot. Settings in stefram2.

// Draws the frame with the current line and text attributes; the text angle
// and justification are left as found. Prints nothing.
void repstereo();

// Settings of the whole frame: defaults (modes 4, 5) and the frame dialogue
// (even modes). Modes 4..7 reset the corner labels.
void srepstereo0(std::int32_t inter);

// Settings of one label: clabel is a fixed-length text (its size is kept),
// idraw the draw flag as 0 or 1, ilabel the index 1..6.
void srepstereolabel1(std::string& clabel, std::int32_t& idraw, std::int32_t& ilabel, std::int32_t inter);

// Settings of the number of points of the primitive circle.
void srepstereonp(std::int32_t& npframe, std::int32_t inter);
