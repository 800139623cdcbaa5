#include "plot/plt_lib/ussymbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "plot/plt_lib/tests/plot_fixture.h"

namespace {

using UssymbolTest = PlotTest;

// The default size 0.4 cm on the PostScript page: radius 5.67 points.
constexpr double kR = 5.67;
constexpr double kPi = 3.14159265358979323846;

// One device call of a symbol: its points as offsets from the centre, and
// whether it is the closed shape (filled when the type is negative).
struct shape_call {
    bool closed;
    std::vector<std::pair<double, double>> offsets;
};

double degrees(double a) { return a * kPi / 180.0; }

shape_call on_circle(std::int32_t points, double first_degrees, double step_degrees)
{
    shape_call c{true, {}};
    for (std::int32_t k = 0; k < points; ++k) {
        const double a = degrees(first_degrees + k * step_degrees);
        c.offsets.emplace_back(kR * std::cos(a), kR * std::sin(a));
    }
    return c;
}

// t vertices, the first straight up, closed on the first again.
shape_call polygon(std::int32_t t) { return on_circle(t + 1, 90.0, 360.0 / t); }
// 20 points in 19 equal steps, the last on the first.
shape_call circle() { return on_circle(20, 0.0, 360.0 / 19.0); }
shape_call stroke(double x1, double y1, double x2, double y2) { return {false, {{x1, y1}, {x2, y2}}}; }
shape_call ray(double x, double y) { return stroke(0.0, 0.0, x, y); }

const shape_call kDot = stroke(0.0, 0.0, 0.0, 0.0);
const shape_call kHorizontalBar = stroke(-kR, 0.0, kR, 0.0);
const shape_call kVerticalBar = stroke(0.0, -kR, 0.0, kR);
const double kC = kR * std::sqrt(0.5);
const double kH = kR * std::sqrt(3.0) / 2.0;

struct symbol_case {
    std::vector<std::int32_t> types;  // each drawn with its sign and its opposite
    std::vector<shape_call> calls;
};

const std::vector<symbol_case> kSymbols = {
    {{3}, {polygon(3)}},
    {{4}, {polygon(4)}},
    {{5}, {polygon(5)}},
    {{6}, {polygon(6)}},
    {{7}, {polygon(7)}},
    {{8}, {polygon(8)}},
    {{9}, {polygon(9)}},
    {{10}, {kDot}},
    {{11}, {kHorizontalBar}},
    {{12}, {kVerticalBar}},
    {{13}, {kHorizontalBar, kVerticalBar}},
    {{14}, {stroke(kC, kC, -kC, -kC), stroke(-kC, kC, kC, -kC)}},
    {{15}, {stroke(kH, kR / 2, -kH, -kR / 2), stroke(0.0, kR, 0.0, -kR), stroke(-kH, kR / 2, kH, -kR / 2)}},
    {{16}, {ray(kH, -kR / 2), ray(0.0, kR), ray(-kH, -kR / 2)}},
    {{17},
     {ray(kR * std::cos(degrees(54)), -kR * std::sin(degrees(54))),
      ray(kR * std::cos(degrees(18)), kR * std::sin(degrees(18))), ray(0.0, kR),
      ray(-kR * std::cos(degrees(18)), kR * std::sin(degrees(18))),
      ray(-kR * std::cos(degrees(54)), -kR * std::sin(degrees(54)))}},
    {{20}, {circle(), kDot}},
    {{21}, {circle(), kHorizontalBar}},
    {{22}, {circle(), kVerticalBar}},
    {{23}, {circle(), kVerticalBar, kHorizontalBar}},
    {{40}, {{true, {{4.0093, 4.0093}, {-4.0093, 4.0093}, {-4.0093, -4.0093}, {4.0093, -4.0093}, {4.0093, 4.0093}}}}},
    {{1, 0, 2, 18, 19, 24, 39, 41, 100, 2147483647}, {circle()}},
};

// Centres of the two symbols drawn in each case: user (0, 0) and (1, 0) in
// the start-up subplot 1 (8 cm per unit), in points. Only the centre goes
// through the subplot's map; the radius stays 5.67 points.
const std::pair<double, double> kCentres[] = {{297.675, 340.2}, {524.475, 340.2}};

TEST_F(UssymbolTest, EveryTypeOutlinedAndFilled)
{
    set_startup_subplots();
    open_plot_quietly();
    plt2blk.symbolsize = 0.4f;
    const float xu[] = {0.0f, 1.0f}, yu[] = {0.0f, 0.0f};
    for (const symbol_case& c : kSymbols) {
        for (std::int32_t base : c.types) {
            for (std::int32_t type : {base, -base}) {
                SCOPED_TRACE(type);
                plt2blk.symboltype = type;
                recording::clear_device_log();

                ussymbol(xu, yu, 2);

                ASSERT_EQ(recording::device_log().size(), 2 * c.calls.size());
                std::size_t i = 0;
                for (const auto& [xc, yc] : kCentres) {
                    for (const shape_call& shape : c.calls) {
                        const bool filled = shape.closed && type < 0;
                        EXPECT_EQ(std::string(recording::operation_name(call(i).op)), filled ? "depolygon" : "deline");
                        std::vector<float> x, y;
                        for (const auto& [dx, dy] : shape.offsets) {
                            x.push_back(static_cast<float>(xc + dx));
                            y.push_back(static_cast<float>(yc + dy));
                        }
                        expect_points(call(i), x, y);
                        ++i;
                    }
                }
            }
        }
    }
}

// The corners that the geometry fixes exactly: with r = 1.4142135 points the
// square's corners lie at (+-1, +-1); the triangle points up, or down when
// the size is negative; a size of 0 collapses the shape on its centre.
TEST_F(UssymbolTest, SizesAndCorners)
{
    struct size_case {
        std::int32_t type;
        float size_cm;
        std::vector<float> x, y;  // offsets from the centre, points
    };
    const float r = 1.4142135f;
    const std::vector<size_case> cases = {
        {40, 2.0f * r / 28.35f, {1, -1, -1, 1, 1}, {1, 1, -1, -1, 1}},
        {3, 0.4f, {0, -4.91036f, 4.91036f, 0}, {5.67f, -2.835f, -2.835f, 5.67f}},
        {3, -0.4f, {0, 4.91036f, -4.91036f, 0}, {-5.67f, 2.835f, 2.835f, -5.67f}},
        {4, 0.4f, {0, -5.67f, 0, 5.67f, 0}, {5.67f, 0, -5.67f, 0, 5.67f}},
        {11, 0.0f, {0, 0}, {0, 0}},
    };
    set_subplot_map(1, 10.0f, 10.0f, 1.0f);
    open_plot_quietly();
    const float xu = 0.0f, yu = 0.0f;  // at (283.5, 283.5) points
    for (const size_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " size " << c.size_cm);
        plt2blk.symboltype = c.type;
        plt2blk.symbolsize = c.size_cm;
        recording::clear_device_log();

        ussymbol(&xu, &yu, 1);

        ASSERT_EQ(recording::device_log().size(), 1u);
        std::vector<float> x, y;
        for (std::size_t k = 0; k < c.x.size(); ++k) {
            x.push_back(283.5f + c.x[k]);
            y.push_back(283.5f + c.y[k]);
        }
        expect_points(call(0), x, y);
    }
}

TEST_F(UssymbolTest, NoPointsNoCalls)
{
    open_plot_quietly();
    plt2blk.symboltype = -23;
    plt2blk.symbolsize = 0.4f;
    const float xu = 0.0f, yu = 0.0f;
    ussymbol(&xu, &yu, 0);
    ussymbol(&xu, &yu, -5);
    EXPECT_TRUE(recording::device_log().empty());
    EXPECT_EQ(take_output(), "");
}

}  // namespace
