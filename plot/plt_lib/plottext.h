#pragma once

#include <string_view>

// A text at a point, justified, rotated, sized and coloured by the stored
// text attributes. The whole text is passed on, trailing blanks included.

// At (xcm, ycm) in cm on the page.
void cmtext2(float xcm, float ycm, std::string_view text);
// At (xu, yu) in user units of the current subplot.
void ustext2(float xu, float yu, std::string_view text);
