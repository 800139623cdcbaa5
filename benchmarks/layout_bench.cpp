// The layout engine and the reader sit under every line of the plot file and
// every answer; a plot holds tens of thousands of coordinate lines.
#include <benchmark/benchmark.h>

#include <string>

#include "gral/layout.h"
#include "gral/reader.h"
#include "gral/write.h"

namespace {

// A run knows a hundred or more layouts, most of them beginning alike; the
// lookup of a layout is measured among as many.
void know_many_layouts()
{
    static const bool known = [] {
        for (std::int32_t width = 1; width <= 120; ++width) {
            std::string layout(24, ' ');
            textio::write_text(layout, "('(1x,a,1x,i',i3,')')", {width});
            textio::lay_out(layout, {});
        }
        return true;
    }();
    benchmark::DoNotOptimize(known);
}

// A PostScript path line written on a file channel (here one that is not
// open, so that only the layout is measured).
void CoordinateLine(benchmark::State& state)
{
    know_many_layouts();
    float x = 12.345f;
    for (auto _ : state) {
        textio::write(99, "(a,1x,a,1x,'lineto')", {"123.45", "678.90"});
        textio::write(99, "(2(f8.2,1x),a)", {x, x * 2.0f, "l"});
        x += 0.01f;
    }
}
BENCHMARK(CoordinateLine);

void GeneralField(benchmark::State& state)
{
    know_many_layouts();
    float x = 0.123456f;
    for (auto _ : state) {
        textio::write(99, "(1x,a,1x,g12.6)", {"New value = ", x});
        x *= 1.001f;
    }
}
BENCHMARK(GeneralField);

void FrameLine(benchmark::State& state)
{
    know_many_layouts();
    for (auto _ : state) {
        textio::write(99, "(1x,'***',10x,'subroutine ',a13,10x,'***')", {"initsio2   "});
    }
}
BENCHMARK(FrameLine);

void RealItem(benchmark::State& state)
{
    const std::string answer = "-12.5e-3            ";
    for (auto _ : state) {
        float v = 0.0f;
        textio::list_reader(answer).read(v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(RealItem);

}  // namespace
