// The path and colour routines the other files of the PostScript device draw through.
#pragma once

#include <cstdint>

// Moves the current point; ipath 1 starts a new path, 0 only moves (texts).
// Any open path is stroked first. The point may be rewritten by the limit.
void psmoveto(float& xde, float& yde, std::int32_t ipath);
// One straight segment to each of the n points in turn.
void pslineto(float* xde, float* yde, std::int32_t n);
// Strokes the open path, if there is one, in the line colour.
void psstrokepath();
// Makes a colour current in the file when needed, on a colour plot only
// (nothing on a black-and-white one): -1 colour 1 always (file header), 0 the
// current one, 1 the line, 2 the fill, 3 the text colour when it differs from
// the current one.
void psrgbcolor(std::int32_t icolmode);
