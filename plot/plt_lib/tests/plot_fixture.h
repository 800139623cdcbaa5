#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anglerad_inc.h"
#include "math/angles.h"
#include "plot/device.h"
#include "plot/plt_lib/maps.h"
#include "plot/plt_lib/subplots.h"
#include "plot/recording/recording_device.h"
#include "plotbuff_inc.h"
#include "plotmaps_inc.h"
#include "plotparam_inc.h"
#include "sio_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

// The plot library on the recording device, from the state of a fresh run:
// maps and attributes zero, subplot titles blank, no plot open, an empty
// device log, 28.35 device units per cm (the PostScript device's points), the
// angle constants set.
class PlotTest : public ConsoleTest {
protected:
    PlotTest()
    {
        plt1blk = plt1blk_record{};
        plt2blk = plt2blk_record{};
        pltcharblk = pltcharblk_record{};
        pltbuff1 = pltbuff1_record{};
        recording::set_cm_to_device(28.35f);
        trigoset();
        take_output();
        recording::clear_device_log();
    }

    ~PlotTest() override { recording::clear_device_log(); }

    // The attributes the device holds itself, at their defaults.
    static void set_default_device_attributes()
    {
        plt2blk.linewidth = 0.02f;
        plt2blk.textsize = 0.5f;
        plt2blk.textfont = 1;
    }

    // Subplot k (1..40) with the map xcm = s x + x0, ycm = s y + y0.
    static void set_subplot_map(std::int32_t k, float x0, float y0, float s)
    {
        ssubplot(k, 1);
        float xx = s, xy = 0.0f, yx = 0.0f, yy = s;
        sus2cm1(x0, y0, xx, xy, yx, yy, 1);
    }

    // The main program's start-up subplots: unit circles of 8, 3 and 7 cm
    // centred at (10.5, 12) cm; subplot 1 current.
    static void set_startup_subplots()
    {
        set_subplot_map(1, 10.5f, 12.0f, 8.0f);
        set_subplot_map(2, 10.5f, 12.0f, 3.0f);
        set_subplot_map(3, 10.5f, 12.0f, 7.0f);
        std::int32_t first = 1;
        ssubplot(first, 1);
    }

    // A plot open on the recording device, as plinit leaves it but without
    // its console lines; the device log is then emptied.
    static void open_plot_quietly()
    {
        iocom.lplotopen = true;
        scm2de();
        for (std::int32_t k = 1; k <= nsubplots; ++k) {
            ssubplot(k, 1);
            sus2de();
        }
        std::int32_t first = 1;
        ssubplot(first, 1);
        recording::clear_device_log();
    }

    // The names of the device operations called, in order.
    static std::vector<std::string> operations()
    {
        std::vector<std::string> names;
        for (const recording::device_call& call : recording::device_log()) {
            names.emplace_back(recording::operation_name(call.op));
        }
        return names;
    }

    static const recording::device_call& call(std::size_t i) { return recording::device_log().at(i); }
};

// Expects the points of a device call, each coordinate within 1e-3.
inline void expect_points(const recording::device_call& call, const std::vector<float>& x,
                          const std::vector<float>& y)
{
    ASSERT_EQ(call.x.size(), x.size());
    ASSERT_EQ(call.y.size(), y.size());
    for (std::size_t k = 0; k < x.size(); ++k) {
        EXPECT_NEAR(call.x[k], x[k], 1e-3) << "point " << k + 1;
        EXPECT_NEAR(call.y[k], y[k], 1e-3) << "point " << k + 1;
    }
}
