#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "gral/headtail.h"
#include "gral/layout.h"

// The PostScript device's own routines, shared by its files: the writing of
// the plot file, the words of each PostScript type, and the path and colour
// helpers through which every drawing line passes.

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

// The operator words of one PostScript type.
struct type_words {
    std::string_view new_path;      // line before a path's first move; empty: none
    std::string_view move;          // ends a move line
    std::string_view segment;       // ends a segment line
    std::string_view stroke;
    std::string_view fill_open;     // before the fill line of a filled polygon
    std::string_view fill_rgb;      // ends the fill line, colour plot
    std::string_view fill_gray;     // ends the fill line, black and white
    std::string_view close_hollow;
    std::string_view line_width;
};

// The words of the type being written (pstype 1, 2 or 3).
const type_words& words();

// Whether a plot file is open on the device (from its header to psend).
bool plot_file_open();
void set_plot_file_open(bool open);

// One or more lines on the plot file.
inline void put(std::string_view layout, std::initializer_list<textio::value> values = {});

// Ends the run (status 255, one line naming the file) when the plot file
// could not be written; with flush, after writing out what is buffered.
void check_written(bool flush);

// The coordinate limit, in points. A value beyond it, or one that is not a
// number (replaced by 0), is reported under the routine's identity and
// replaced in place; axis names the value in the report ("x", "y", "w").
inline constexpr float kCoordinateLimit = 9.9e7f;
void report_and_limit(float& value, std::string_view axis, const routine_identity& id);
inline void apply_limit(float& value, std::string_view axis, const routine_identity& id)
{
    if (value <= kCoordinateLimit && value >= -kCoordinateLimit) return;
    report_and_limit(value, axis, id);
}

// One line of a point: the x text, a blank, the y text, a blank, the word
// (a move or a segment of any type). The same bytes as the number texts
// joined by "(a,1x,a,1x,a)", in a single layout.
void put_point(float x, float y, std::string_view word);

// The text of a coordinate or width: 2 decimals, at most 10 characters, as
// real2charf1 writes it. The view lasts until the next call with the same slot.
std::string_view number_text(float value, int slot);

}  // namespace psdevice

#include "psparam_inc.h"

inline void psdevice::put(std::string_view layout, std::initializer_list<textio::value> values)
{
    textio::write(psparams.psunit, layout, values);
}

namespace psdevice {

// Fills the font table for pstype and writes the header of the type (or the
// single line of an overlay of type 1 or 2). title is the plot file's name
// field, written whole into the title line of type 3.
void write_header(bool overlay, std::int32_t ncopies, std::string_view title);

}  // namespace psdevice
