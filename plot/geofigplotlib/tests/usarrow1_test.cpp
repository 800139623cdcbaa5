#include "plot/geofigplotlib/usarrow1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/plt_lib/tests/plot_fixture.h"

namespace {

using Usarrow1Test = PlotTest;

// Arrows in the user units of the start-up subplot 1 (8 cm per unit, origin
// at (10.5, 12) cm): each is a 2-point shaft and a closed 4-point head.
TEST_F(Usarrow1Test, ShaftThenClosedHeadPerArrow)
{
    set_startup_subplots();
    open_plot_quietly();
    const float x1[] = {0.0f, 1.0f}, y1[] = {0.0f, 1.0f};
    const float x2[] = {1.0f, -1.0f}, y2[] = {0.0f, 3.0f};

    usarrow1(x1, y1, x2, y2, 2);

    ASSERT_EQ(operations(), (std::vector<std::string>{"deline", "deline", "deline", "deline"}));
    auto x = [](float xu) { return 28.35f * (10.5f + 8.0f * xu); };
    auto y = [](float yu) { return 28.35f * (12.0f + 8.0f * yu); };
    // (0, 0) to (1, 0): shaft to (0.6, 0); head (0.6, 0.15), (0.6, -0.15), (1, 0)
    expect_points(call(0), {x(0.0f), x(0.6f)}, {y(0.0f), y(0.0f)});
    expect_points(call(1), {x(0.6f), x(0.6f), x(1.0f), x(0.6f)}, {y(0.15f), y(-0.15f), y(0.0f), y(0.15f)});
    // (1, 1) to (-1, 3): shaft to (-0.2, 2.2); head (-0.5, 1.9), (0.1, 2.5), (-1, 3)
    expect_points(call(2), {x(1.0f), x(-0.2f)}, {y(1.0f), y(2.2f)});
    expect_points(call(3), {x(-0.5f), x(0.1f), x(-1.0f), x(-0.5f)}, {y(1.9f), y(2.5f), y(3.0f), y(1.9f)});
    EXPECT_EQ(take_output(), "");
}

TEST_F(Usarrow1Test, NoArrowsNoCalls)
{
    open_plot_quietly();
    const float p = 0.0f;
    usarrow1(&p, &p, &p, &p, 0);
    EXPECT_TRUE(recording::device_log().empty());
}

}  // namespace
