#pragma once

#include <cstdint>

// The window device's own records: the window and drawing context of the open
// plot, and the window's requested size. Nothing outside the window device
// reads them.

namespace qz {
class window;
class context;
}  // namespace qz

// The window of the plot and its drawing context. Zero when the program
// starts; each opening fills it. Disposing of the window clears the window
// and the context, so that a drawing without an open plot does nothing; the
// content's identifier stays until the next opening.
struct view_record {
    qz::window* winref = nullptr;      // the open plot's window
    std::uint64_t winport = 0;         // the window's content, where the drawing shows
    qz::context* cgcontext = nullptr;  // every drawing call of the device goes to it
};

inline view_record view;

// The window content that the last opening asked for, in screen pixels (y
// downwards), with the page setup and the pixels per centimetre at 100%.
struct windevsize_record {
    std::int32_t wintop = 0;
    std::int32_t winleft = 0;
    std::int32_t winbottom = 0;
    std::int32_t winright = 0;
    std::int32_t pagesetup = 0;  // 0 to 4; the settings file may hold another digit
    float pixpercm = 0.0f;       // 35.43307: 90 dots per inch
};

inline windevsize_record windevsize;
