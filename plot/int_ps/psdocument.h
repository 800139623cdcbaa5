// The PostScript file as a whole: the header of its type and its end.
#pragma once

#include <cstdint>
#include <string_view>

// Finishes the open path, writes the trailer of the type, closes the file.
void psend();

namespace psdevice {

// Fills the font table for pstype and writes the header of the type (or the
// single line of an overlay of type 1 or 2). title is the plot file's name
// field, written whole into the title line of type 3.
void write_header(bool overlay, std::int32_t ncopies, std::string_view title);

}  // namespace psdevice
