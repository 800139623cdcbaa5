#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "anglerad_inc.h"
#include "curve_2d_inc.h"
#include "curve_3d_inc.h"
#include "curve_param_inc.h"
#include "plot/plt_lib/tests/plot_fixture.h"
#include "stereo_inc.h"

using transcript::error_head;
using transcript::kDots;
using transcript::kErrorTail;
using transcript::kMenuTail;
using transcript::kWarningTail;
using transcript::menu_head;
using transcript::warning_head;

// The stereonet on the recording device as the main program sets it up: a
// plot open, subplot 1 current with its unit circle of 8 cm centred at
// (10.5, 12) cm (28.35 points per cm), the attributes at their defaults,
// the Schmidt retrograde projection, 40 points per great circle, the axis
// symbols 1 and -1, every other stereonet record zero.
class StereoTest : public PlotTest {
protected:
    StereoTest()
    {
        ptblock = ptblock_record{};
        cc2dbuff = cc2dbuff_record{};
        cc3dbuff = cc3dbuff_record{};
        axf = axf_record{};
        stefram2 = stefram2_record{};
        set_startup_subplots();
        open_plot_quietly();
        set_default_device_attributes();
        plt2blk.textalign = -1;
        plt2blk.textcolor = 1;
        plt2blk.symbolsize = 0.4f;
        plt2blk.symboltype = 1;
        plt2blk.colornb = 1;
        use_projection(4);
        dspgcbk.npgc = 40;
        dspaxbk.isymbstd = 1;
        dspaxbk.isymbalt = -1;
    }

    // The projection number with the parameters that choosing it sets.
    static void use_projection(std::int32_t iproj)
    {
        sprojtype.iproj = iproj;
        wulfparams.wulfcmax = anglerad.rad180;
        schmidtparams.schmidtcmax = anglerad.rad180;
        schmidtparams.schmidtscale = 1.4142135f;
    }

    // The device calls of one operation, in order.
    static std::vector<recording::device_call> calls_of(recording::operation op)
    {
        std::vector<recording::device_call> found;
        for (const recording::device_call& c : recording::device_log()) {
            if (c.op == op) found.push_back(c);
        }
        return found;
    }
};

// A device point (points) with a name for the messages.
struct device_point {
    float x;
    float y;
};

// Expects point k (1-based) of a device call within 2e-3 points.
inline void expect_point(const recording::device_call& call, std::size_t k, device_point at)
{
    ASSERT_GE(call.x.size(), k);
    EXPECT_NEAR(call.x[k - 1], at.x, 2e-3) << "point " << k;
    EXPECT_NEAR(call.y[k - 1], at.y, 2e-3) << "point " << k;
}

// The centre of a closed symbol outline (its last point repeats its first).
inline device_point outline_centre(const recording::device_call& call)
{
    const std::size_t n = call.x.size() - 1;
    float sx = 0.0f, sy = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
        sx += call.x[k];
        sy += call.y[k];
    }
    return {sx / static_cast<float>(n), sy / static_cast<float>(n)};
}

// The centre of the stereonet in device units.
inline constexpr device_point kCentre{297.675f, 340.2f};

// The three head lines of a routine's menu: "@ subroutine " and the name in
// 33 columns, the trimmed version after a "v" right-aligned in 5, the date.
inline std::string routine_head(const std::string& name, const std::string& version, const std::string& date)
{
    std::string title = "@ subroutine " + name;
    title.resize(33, ' ');
    const std::string v = "v" + version;
    return menu_head(" " + title + " " + std::string(5 - v.size(), ' ') + v + " " + date);
}

// A prompt with its rows of dots around the given lines.
inline std::string prompt(std::initializer_list<std::string> body) { return kDots + lines(body) + kDots; }

// "your choice" answered; echo is the New value field as shown.
inline std::string choice(const std::string& echo)
{
    return prompt({" Enter your choice", " or return for default value", " Default =           99",
                   " New value = " + echo});
}

// The rule of 43 '-' as a line of lines().
inline const std::string kDashes = " -------------------------------------------";
