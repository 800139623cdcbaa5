#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The plot device. The plot library is the only caller of these eleven
// operations; each program links exactly one implementation of them (the
// PostScript file writer or the on-screen window), and the tests of the plot
// library and of what draws through it link a recording device. Coordinates are device units of the
// linked device. A device may rewrite the coordinates it is given, so
// callers pass only the plot buffer or local copies.

// Opens a plot: the device's settings and dialogue, then the file or
// window. name is the plot's name (a fixed-length text, in and out).
void intplinit(std::string& name, std::int32_t mode);
// Closes the open plot.
void intplend();
// Finishes the open plot when the run ends before it was closed (end of the
// console input, a forced stop): what is drawn is kept and the plot is left
// complete (a file gets its last page and trailer), without any dialogue.
void finish_plot_at_run_end();
// Starts a new page (or clears the window).
void intnewpage();
// Fills the centimetre-to-device part of the coordinate maps.
void scm2de();
// Line width in device units.
void intslinewidth(float w);
// Font number 1 to 16.
void intstextfont(std::int32_t ifont);
// Text height in centimetres.
void intstextsize(float h);
// Open polyline through n points (n >= 1).
void deline(float* xde, float* yde, std::int32_t n);
// Closed polygon through n points, filled when the fill style asks it.
void depolygon(float* xde, float* yde, std::int32_t n);
// A text at a point, justified and rotated by the text attributes.
void detext2(float x, float y, std::string_view text);
