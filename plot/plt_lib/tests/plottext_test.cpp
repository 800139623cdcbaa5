#include "plot/plt_lib/plottext.h"

#include <gtest/gtest.h>

#include <string>

#include "gral/text.h"
#include "plot/plt_lib/tests/plot_fixture.h"

namespace {

using PlotTextTest = PlotTest;

// Texts reach the device whole, trailing blanks included, at the point in
// device units: centimetres are page centimetres in every subplot, user
// units go through the current subplot's map.
TEST_F(PlotTextTest, TextsInCentimetresAndUserUnits)
{
    set_startup_subplots();
    open_plot_quietly();
    std::int32_t second = 2;
    ssubplot(second, 1);
    const std::string run_line = blank_padded("Quarnelplot", 60);

    cmtext2(10.5f, 28.0f, run_line);
    ustext2(1.0f, -1.0f, "N");
    ustext2(0.0f, 0.0f, "");

    ASSERT_EQ(operations(), (std::vector<std::string>{"detext2", "detext2", "detext2"}));
    expect_points(call(0), {297.675f}, {793.8f});
    EXPECT_EQ(call(0).text, run_line);
    expect_points(call(1), {382.725f}, {255.15f});  // (13.5, 9) cm
    EXPECT_EQ(call(1).text, "N");
    expect_points(call(2), {297.675f}, {340.2f});
    EXPECT_EQ(call(2).text, "");
    EXPECT_EQ(take_output(), "");
}

}  // namespace
