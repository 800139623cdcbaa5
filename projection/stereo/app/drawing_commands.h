#pragma once

#include <cstdint>

// The drawing commands of the main menu's DRAW section. Each reads the main
// program's settings (angles in degrees) and hands them, in radians, to the
// stereonet drawers, which draw into the current subplot of the open plot.
namespace stereo_app {

// The settings the drawing commands read; the main program owns and changes
// them. Defaults as at start-up.
struct drawing_settings {
    float az = 90.0f;       // azimuth of an axis or strike of a plane
    float dip = 45.0f;      // plunge of an axis or dip of a plane
    float rake = -90.0f;    // rake of a slip line
    float cone = 30.0f;     // half angle of the single small circle
    float arc1 = 90.0f;     // first angle of its arc
    float arc2 = 270.0f;    // last angle of its arc
    std::int32_t incgc = 5;  // step of the nets' great circles
    float dipgc1 = 10.0f;   // dips of the two bounding great circles
    float dipgc2 = 80.0f;
    std::int32_t incsc = 5;  // step of the nets' small circles
    float conesc1 = 10.0f;  // half angles of the two bounding small circles
    float conesc2 = 80.0f;
    std::int32_t isphere = 2;  // 1 full sphere, any other value the lower half
};

// Draws what the command asks: 100 axis, 200 plane, 300 slip line, 400 small
// circle, 500 arc of one, 600 standard net, 601 polar net, 602 quadrangle,
// 603 limited great circles. Any other code does nothing.
void draw_command(std::int32_t icmd, const drawing_settings& s);

}  // namespace stereo_app
