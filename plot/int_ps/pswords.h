// The operator words each PostScript type writes for paths, fills and widths.
#pragma once

#include <string_view>

namespace psdevice {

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

}  // namespace psdevice
