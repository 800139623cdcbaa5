// Writing paths into a PostScript plot file: a stereonet of 10,000 planes of
// 40 points each (400,000 points) into a type-1 ("Compressed") file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "gral/channels.h"
#include "plot/device.h"
#include "plot/int_ps/psdocument.h"
#include "plot/int_ps/psfile.h"
#include "plotparam_inc.h"
#include "psparam_inc.h"

namespace {

// 10,000 planes of 40 points give the 400,000 points per iteration that the points/s counter
// counts.
constexpr int kPlanes = 10000;
constexpr int kPointsPerPlane = 40;

void PathPointsTypeOne(benchmark::State& state)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quarnel_ps_bench.ps";
    // Points on the page, 2 decimals written for each, like a real net.
    std::vector<float> x0(kPointsPerPlane);
    std::vector<float> y0(kPointsPerPlane);
    for (int k = 0; k < kPointsPerPlane; ++k) {
        // t grows by 0.0785 per point, so the 40 points span about 3.06 radians (0.0785 × 39):
        // about half a circle of radius 226.8 around (297.5, 340.2).
        const float t = 0.0785f * static_cast<float>(k);
        x0[k] = 297.5f + 226.8f * std::cos(t);
        y0[k] = 340.2f + 226.8f * std::sin(t);
    }
    std::vector<float> x(kPointsPerPlane);
    std::vector<float> y(kPointsPerPlane);
    plt2blk.colorplot = true;
    plt2blk.linecolor = 1;
    for (auto _ : state) {
        // Each iteration reopens the file on channel 50 with "replace", and the parameters then
        // point the writer at that unit, type 1, one page and no open path before the header is
        // written.
        textio::open_file(50, file.string(), "replace");
        psparams.psunit = 50;
        psparams.pstype = 1;
        psparams.pspages = 1;
        psparams.pspathopen = 0;
        psdevice::set_plot_file_open(true);
        psdevice::write_header(false, 1, "bench");
        for (int plane = 0; plane < kPlanes; ++plane) {
            // The shift repeats every 1000 planes, moving each copy by 0.01 per plane up to 9.99,
            // so successive planes write different digits.
            const float shift = 0.01f * static_cast<float>(plane % 1000);
            for (int k = 0; k < kPointsPerPlane; ++k) {
                x[k] = x0[k] + shift;
                y[k] = y0[k] - shift;
            }
            deline(x.data(), y.data(), kPointsPerPlane);
        }
        psend();
    }
    // kIsIterationInvariantRate multiplies the count by the number of iterations and divides by
    // the time, giving points per second.
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(kPlanes) * kPointsPerPlane,
                                                    benchmark::Counter::kIsIterationInvariantRate);
    std::filesystem::remove(file);
}
BENCHMARK(PathPointsTypeOne)->Unit(benchmark::kMillisecond);

}  // namespace
