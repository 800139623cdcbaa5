// The line of a path point: both coordinates and the word, laid out in one pass.
#pragma once

#include <string_view>

namespace psdevice {

// One line of a point: the x text, a blank, the y text, a blank, the word
// (a move or a segment of any type). The same bytes as the number texts
// joined by "(a,1x,a,1x,a)", in a single layout.
void put_point(float x, float y, std::string_view word);

}  // namespace psdevice
