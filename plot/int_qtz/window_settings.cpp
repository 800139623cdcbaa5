/*
 * Stores and reads the window device's two settings, page setup and aliasing, in a settings file.
 * It maps each of the five page setups to a menu label and a default window name, and fits the
 * drawing area into the window for the chosen setup. window_geometry writes the usable rectangle
 * into the shared windevsize record and takes the setup from that record's pagesetup.
 * page_pixels_per_cm then derives the drawing scale from that rectangle, so the geometry must be
 * set before the scale is asked for. font_of maps font numbers to faces.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "gral/settings_file.h"
#include "math/truncation.h"
#include "plot/int_qtz/window_device.h"
#include "qrtzcntxt_inc.h"

namespace qzdevice {
namespace {

// The settings line: page setup, aliasing.
constexpr std::string_view kSettingsLayout = "(2(1x,i1))";

// Scales a pixel length by a page-side ratio; truncated_to_int32 turns the float product back into
// an int32.
std::int32_t scaled(float factor, std::int32_t length) { return truncated_to_int32(factor * static_cast<float>(length)); }

struct page_setup {
    std::string_view label;
    std::string_view window_name;
};

// Indexed by page setup 0..4; setup_label and default_window_name check that range before
// indexing.
constexpr std::array<page_setup, 5> kSetups = {{
    {"Fit Portrait A4 + Full screen", "QZ Fit A4P + Full width"},
    {"Fit Portrait A4", "QZ Fit A4P"},
    {"Fit Landscape A4", "QZ Fit A4L"},
    {"100% Portrait A4", "QZ 100% A4P"},
    {"100% Landscape A4", "QZ 100% A4L"},
}};

constexpr std::string_view kUnexpected = "ERROR: Unexpected set up";

}  // namespace

bool read_settings(window_settings& settings)
{
    // The defaults go out first, so a failed read leaves the caller with defaults. The file is
    // read into a local, so a partly read record never reaches the caller.
    settings = window_settings{};
    window_settings read;
    if (!settings_file::read(kSettingsChannel, kSettingsFile, kSettingsLayout, {&read.pagesetup, &read.aliasing})) {
        return false;
    }
    // A page setup the device does not have is no setting: the file is
    // treated as bad, so the defaults apply and the file is written anew.
    if (read.pagesetup < 0 || read.pagesetup > 4) return false;
    settings = read;
    return true;
}

bool write_settings(const window_settings& settings)
{
    // Uses the same channel, file and layout as read_settings, so a written file reads back field
    // for field.
    return settings_file::write(kSettingsChannel, kSettingsFile, kSettingsLayout, {settings.pagesetup, settings.aliasing});
}

std::string_view setup_label(std::int32_t pagesetup)
{
    // A setup out of range gets the error text instead of an index past the five-entry table.
    if (pagesetup < 0 || pagesetup > 4) return kUnexpected;
    return kSetups[static_cast<std::size_t>(pagesetup)].label;
}

std::string_view default_window_name(std::int32_t pagesetup)
{
    if (pagesetup < 0 || pagesetup > 4) return kUnexpected;
    return kSetups[static_cast<std::size_t>(pagesetup)].window_name;
}

void window_geometry(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right)
{
    windevsize_record& w = windevsize;
    w.pixpercm = kPixelsPerCm;
    // The usable area: margins of 44 pixels at the top, bottom and right.
    w.wintop = top + 44;
    w.winleft = left;
    w.winbottom = bottom - 44;
    w.winright = right - 44;
    // Both sizes are measured after the margins. The cases below only move winleft or wintop, so
    // the right and bottom edges stay where the margins put them.
    const std::int32_t height = w.winbottom - w.wintop;
    const std::int32_t width = w.winright - w.winleft;
    switch (w.pagesetup) {
        case 0:
            break;
        case 1:
            // Portrait fit: the width is at most the height times 0.70707 (21/29.7). E.g. a height
            // of 1000 gives winleft = winright - 707, unless the area is already narrower.
            w.winleft = std::max(w.winleft, w.winright - scaled(0.70707f, height));
            break;
        case 2:
            // Landscape fit: the width is cut to the height times 1.4143 only when a page of the
            // full width would be taller than the area. E.g. width 2000 and height 1000: 1414 >
            // 1000, so winleft = winright - 1414.
            if (w.wintop + scaled(0.70707f, width) > w.winbottom) {
                w.winleft = std::max(w.winleft, w.winright - scaled(1.4143f, height));
            }
            break;
        case 3:
            // 100% modes: the page is 21 by 29.7 cm at kPixelsPerCm, anchored at the bottom right.
            // An area smaller than the page is left whole by the max.
            w.winleft = std::max(w.winleft, w.winright - truncated_to_int32(21.0f * w.pixpercm));
            w.wintop = std::max(w.wintop, w.winbottom - truncated_to_int32(29.7f * w.pixpercm));
            break;
        case 4:
            w.winleft = std::max(w.winleft, w.winright - truncated_to_int32(29.7f * w.pixpercm));
            w.wintop = std::max(w.wintop, w.winbottom - truncated_to_int32(21.0f * w.pixpercm));
            break;
        default:
            break;
    }
}

float page_pixels_per_cm()
{
    const windevsize_record& w = windevsize;
    // Reads the rectangle window_geometry left behind. The fit modes scale the 29.7 cm side to the
    // window's height (portrait) or width (landscape); e.g. a 1000-pixel-high portrait area gives
    // about 33.67 pixels per cm. The 100% modes use the fixed density.
    switch (w.pagesetup) {
        case 0:
        case 1:
            return static_cast<float>(w.winbottom - w.wintop) / 29.7f;
        case 2:
            return static_cast<float>(w.winright - w.winleft) / 29.7f;
        case 3:
        case 4:
            return w.pixpercm;
        default:
            return 1.0f;
    }
}

bool font_of(std::int32_t ifont, qz::font_face& face)
{
    // The sixteen fonts on the free faces metric-compatible with Helvetica,
    // Times and Courier. Font 1 is a plain sans-serif; 14 to 16 repeat 2 to 4.
    static constexpr const char* kSans = "Nimbus Sans";
    static constexpr const char* kSerif = "Nimbus Roman";
    static constexpr const char* kMono = "Nimbus Mono PS";
    static constexpr std::array<qz::font_face, 16> kFaces = {{
        {kSans, false, false},  // 1
        {kSans, true, false},   // 2
        {kSans, false, true},   // 3
        {kSans, true, true},    // 4
        {kSerif, false, false}, // 5
        {kSerif, true, false},  // 6
        {kSerif, false, true},  // 7
        {kSerif, true, true},   // 8
        {kMono, false, false},  // 9
        {kMono, true, false},   // 10
        {kMono, false, true},   // 11
        {kMono, true, true},    // 12
        {kSans, false, false},  // 13
        {kSans, true, false},   // 14
        {kSans, false, true},   // 15
        {kSans, true, true},    // 16
    }};
    // Font numbers are 1-based. An unknown number returns false and leaves face as it was.
    if (ifont < 1 || ifont > 16) return false;
    face = kFaces[static_cast<std::size_t>(ifont - 1)];
    return true;
}

}  // namespace qzdevice
