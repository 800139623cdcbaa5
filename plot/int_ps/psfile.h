// The plot file: whether one is open, its lines, and the check that they were written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "gral/layout.h"
#include "psparam_inc.h"

namespace psdevice {

// Whether a plot file is open on the device (from its header to psend).
bool plot_file_open();
void set_plot_file_open(bool open);

// One or more lines on the plot file.
inline void put(std::string_view layout, std::initializer_list<textio::value> values = {})
{
    textio::write(psparams.psunit, layout, values);
}

// Ends the run (status 255, one line naming the file) when the plot file
// could not be written; with flush, after writing out what is buffered.
void check_written(bool flush);

}  // namespace psdevice

// Moves the current point; ipath 1 starts a new path, 0 only moves (texts).
// Any open path is stroked first. The point may be rewritten by the limit.
void psmoveto(float& xde, float& yde, std::int32_t ipath);
// One straight segment to each of the n points in turn.
void pslineto(float* xde, float* yde, std::int32_t n);
// Strokes the open path, if there is one, in the line colour.
void psstrokepath();
// Makes a colour current in the file when needed: -1 colour 1 always (file
// header), 0 the current one, 1 the line, 2 the fill, 3 the text colour when
// it differs from the current one.
void psrgbcolor(std::int32_t icolmode);
// Finishes the open path, writes the trailer of the type, closes the file.
void psend();

namespace psdevice {

// Fills the font table for pstype and writes the header of the type (or the
// single line of an overlay of type 1 or 2). title is the plot file's name
// field, written whole into the title line of type 3.
void write_header(bool overlay, std::int32_t ncopies, std::string_view title);

}  // namespace psdevice
