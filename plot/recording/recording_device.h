#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plotparam_inc.h"

// The recording device: the device operations of plot/device.h as a test
// double. It draws nothing and asks nothing; it keeps every call, in order,
// with its arguments, whether a plot was open at the call, and the plot
// attributes as a real device would find them in plt2blk at that moment.
// Tests read the log, clear it, and choose the centimetre-to-device factor.
namespace recording {

enum class operation {
    intplinit,
    intplend,
    finish_plot_at_run_end,
    intnewpage,
    scm2de,
    intslinewidth,
    intstextfont,
    intstextsize,
    deline,
    depolygon,
    detext2,
};

struct device_call {
    operation op = operation::intplinit;
    bool plot_open = false;   // iocom.lplotopen when the call came
    std::string name;         // intplinit: the plot name handed in
    std::int32_t number = 0;  // intplinit: mode; intstextfont: font
    float value = 0.0f;       // intslinewidth: device units; intstextsize: cm
    std::vector<float> x;     // deline, depolygon: the points (copied);
    std::vector<float> y;     //   detext2: the one text point
    std::string text;         // detext2
    plt2blk_record attributes;  // what the device would read when drawing
};

// The calls since the last clear, oldest first.
const std::vector<device_call>& device_log();
void clear_device_log();

// Device units per centimetre that scm2de puts into the maps (28.35, the
// PostScript device's points, until a test sets another).
void set_cm_to_device(float units_per_cm);

// The name of an operation as the device interface spells it.
const char* operation_name(operation op);

}  // namespace recording
