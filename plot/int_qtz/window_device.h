#pragma once

#include <cstdint>
#include <string_view>

#include "plot/int_qtz/qz_window.h"

// The window device's own helpers behind the operations of plot/device.h:
// its settings file, the page setups and the fonts. The operations
// themselves are declared in plot/device.h.
namespace qzdevice {

// Pixels per centimetre at 100% scale: 90 dots per inch.
inline constexpr float kPixelsPerCm = 35.43307f;

inline constexpr std::string_view kSettingsFile = "wenda1_ini_u.txt";
inline constexpr int kSettingsChannel = 50;

// The two settings of the file, with their defaults.
struct window_settings {
    std::int32_t pagesetup = 1;  // 0 to 4
    std::int32_t aliasing = 1;   // 1 on, any other value off
};

// Reads the settings file. False, with the defaults in settings, when the file
// is missing, cannot be read, or names a page setup other than 0 to 4.
bool read_settings(window_settings& settings);
// Writes the settings file anew. False when it cannot be opened or written.
bool write_settings(const window_settings& settings);

// The summary label and the default window name of a page setup; any other
// code gives "ERROR: Unexpected set up".
std::string_view setup_label(std::int32_t pagesetup);
std::string_view default_window_name(std::int32_t pagesetup);

// Fills the requested window content of windevsize from the main screen's
// bounds for windevsize.pagesetup, and sets pixpercm.
void window_geometry(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right);

// Pixels per centimetre of the page for the rectangle and page setup in
// windevsize: what scm2de puts into the maps.
float page_pixels_per_cm();

// The face of a font number 1 to 16; false for any other number.
bool font_of(std::int32_t ifont, qz::font_face& face);

}  // namespace qzdevice
