// The layout engine and the reader sit under every line of the plot file and
// every answer; a plot holds tens of thousands of coordinate lines.
#include <benchmark/benchmark.h>

#include <string>

#include "gral/layout.h"
#include "gral/reader.h"

namespace {

void CoordinateLine(benchmark::State& state)
{
    float x = 12.345f;
    for (auto _ : state) {
        auto lines = textio::lay_out("(2(f8.2,1x),a)", std::initializer_list<textio::value>{x, x * 2.0f, "l"});
        benchmark::DoNotOptimize(lines);
        x += 0.01f;
    }
}
BENCHMARK(CoordinateLine);

void GeneralField(benchmark::State& state)
{
    float x = 0.123456f;
    for (auto _ : state) {
        auto lines = textio::lay_out("(1x,a,1x,g12.6)", std::initializer_list<textio::value>{"New value = ", x});
        benchmark::DoNotOptimize(lines);
        x *= 1.001f;
    }
}
BENCHMARK(GeneralField);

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
