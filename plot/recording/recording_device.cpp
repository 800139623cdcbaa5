/*
 * Acts as a test double for the device layer. Each device entry point appends a device_call to a
 * static log, holding the operation, whether a plot is open (iocom.lplotopen) and a copy of
 * plt2blk at that moment. Each call then adds its own payload of points, number, value, name or
 * text. Tests read the log with device_log and empty it with clear_device_log. set_cm_to_device
 * sets the factor that scm2de installs.
 */
#include "plot/recording/recording_device.h"

#include <string_view>
#include <utility>

#include "plot/device.h"
#include "plotmaps_inc.h"
#include "sio_inc.h"

namespace recording {
namespace {

std::vector<device_call>& log_of_calls()
{
    // A function-local static is built on first use, so the log exists whenever any device call
    // runs.
    static std::vector<device_call> calls;
    return calls;
}

float& units_per_cm()
{
    // 28.35 device units per cm is points on a PostScript page: 0.4 cm gives 11.34 points.
    static float factor = 28.35f;
    return factor;
}

// The returned reference points into the vector and stays valid only until the next push_back, so
// callers fill in their payload immediately.
device_call& record(operation op)
{
    device_call call;
    call.op = op;
    call.plot_open = iocom.lplotopen;
    call.attributes = plt2blk;
    log_of_calls().push_back(std::move(call));
    return log_of_calls().back();
}

void record_points(operation op, const float* xde, const float* yde, std::int32_t n)
{
    device_call& call = record(op);
    // A count of 0 or below still logs the call, just with empty x and y.
    if (n > 0) {
        call.x.assign(xde, xde + n);
        call.y.assign(yde, yde + n);
    }
}

}  // namespace

const std::vector<device_call>& device_log() { return log_of_calls(); }

void clear_device_log() { log_of_calls().clear(); }

void set_cm_to_device(float factor) { units_per_cm() = factor; }

const char* operation_name(operation op)
{
    switch (op) {
        case operation::intplinit: return "intplinit";
        case operation::intplend: return "intplend";
        case operation::finish_plot_at_run_end: return "finish_plot_at_run_end";
        case operation::intnewpage: return "intnewpage";
        case operation::scm2de: return "scm2de";
        case operation::intslinewidth: return "intslinewidth";
        case operation::intstextfont: return "intstextfont";
        case operation::intstextsize: return "intstextsize";
        case operation::deline: return "deline";
        case operation::depolygon: return "depolygon";
        case operation::detext2: return "detext2";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

}  // namespace recording

using recording::operation;

// Opening asks nothing: the plot is "open" as soon as this returns, under the
// name it was given.
void intplinit(std::string& name, std::int32_t mode)
{
    recording::device_call& call = recording::record(operation::intplinit);
    call.name = name;
    call.number = mode;
}

void intplend() { recording::record(operation::intplend); }

void finish_plot_at_run_end() { recording::record(operation::finish_plot_at_run_end); }

void intnewpage() { recording::record(operation::intnewpage); }

void scm2de()
{
    // The conversion is filled before the call is logged, using the factor from set_cm_to_device.
    fill_uniform_cm_to_device(recording::units_per_cm());
    recording::record(operation::scm2de);
}

void intslinewidth(float w) { recording::record(operation::intslinewidth).value = w; }

void intstextfont(std::int32_t ifont) { recording::record(operation::intstextfont).number = ifont; }

void intstextsize(float h) { recording::record(operation::intstextsize).value = h; }

void deline(float* xde, float* yde, std::int32_t n)
{
    recording::record_points(operation::deline, xde, yde, n);
}

void depolygon(float* xde, float* yde, std::int32_t n)
{
    recording::record_points(operation::depolygon, xde, yde, n);
}

void detext2(float x, float y, std::string_view text)
{
    recording::device_call& call = recording::record(operation::detext2);
    // The text position is stored as a one-point x, y, the same shape as the point operations use.
    call.x = {x};
    call.y = {y};
    call.text = std::string(text);
}
