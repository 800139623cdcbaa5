/*
 * Tests the drawing commands on an open plot of the recording device. They count the polylines
 * each command draws and compare chosen polylines with what a single drawer call draws. The
 * fixture sets up the subplots, opens the plot and sets the drawers' defaults, then discards the
 * printed output and the log this produces, so each test starts from an empty log. The helpers
 * filter the log to deline calls and isolate the one polyline that a lone drawer call yields.
 */
#include "projection/stereo/app/drawing_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "curve_2d_inc.h"
#include "curve_param_inc.h"
#include "plot/plt_lib/tests/plot_fixture.h"
#include "projection/stereo/axes.h"
#include "projection/stereo/circles.h"
#include "projection/stereo/projections.h"

namespace {

using stereo_app::draw_command;
using stereo_app::drawing_settings;

// The drawing commands on an open plot of the recording device, in the
// start-up's subplot 1 and projection, every drawer at its defaults.
class DrawingCommandsTest : public PlotTest {
protected:
    DrawingCommandsTest()
    {
        ptblock = ptblock_record{};
        set_default_device_attributes();
        set_startup_subplots();
        open_plot_quietly();
        std::int32_t iproj = 0;
        sspro(iproj, 5);
        std::int32_t npgc = 0;
        sdspgc(npgc, 5);
        std::int32_t standard = 0;
        std::int32_t alternate = 0;
        sdspaxsymb(standard, alternate, 5);
        // take_output and the clear that follows drop what the set-up printed and drew, so a test
        // sees only its own command.
        take_output();
        recording::clear_device_log();
    }

    // The polylines drawn since the last clear.
    static std::vector<recording::device_call> polylines()
    {
        std::vector<recording::device_call> drawn;
        for (const auto& call : recording::device_log()) {
            // Filtering on deline leaves every other logged operation out of the count.
            if (call.op == recording::operation::deline) drawn.push_back(call);
        }
        return drawn;
    }

    // What one drawer call alone draws.
    template <class Draw>
    static recording::device_call drawn_alone(Draw&& draw)
    {
        // Clearing before and after keeps the reference call out of the log the test reads. The
        // expectation fails if the drawer splits its curve into more than one polyline.
        recording::clear_device_log();
        draw();
        const auto drawn = polylines();
        EXPECT_EQ(drawn.size(), 1u);
        recording::clear_device_log();
        // An empty device_call on failure lets the comparison go on rather than index an empty
        // vector.
        return drawn.empty() ? recording::device_call{} : drawn.front();
    }
};

// Each great circle and each small circle or arc is one polyline at the
// default density, so the polylines count the circles of a net.
TEST_F(DrawingCommandsTest, NetPatternsDrawTheirCountedCircles)
{
    struct row {
        const char* why;
        std::int32_t icmd;
        std::int32_t incgc, incsc, isphere;
        float dipgc1, dipgc2;
        std::size_t great_circles, small_circles;
        std::int32_t pauses = 0;  // warnings of the drawers, each waiting for a return
    };
    // Counts follow the pass formula. For the standard lower half, great circles are (180 - 0 + 5)
    // / 5 = 37, and small circles are (89 + 5) / 5 = 18 half angles, each drawn around both axes,
    // giving 36.
    const row rows[] = {
        {"standard, lower half: dips 0..180, 18 pairs of arcs", 600, 5, 5, 2, 10.0f, 80.0f, 37, 36},
        {"standard, full sphere: dips 0..360, 18 pairs of circles", 600, 5, 5, 1, 10.0f, 80.0f, 73, 36},
        {"polar: strikes 0..360, half angles 0..85", 601, 5, 5, 2, 10.0f, 80.0f, 73, 18},
        {"limited: dips 10..80, 18 arcs per side", 603, 5, 5, 2, 10.0f, 80.0f, 15, 36},
        {"limited, dips truncated: 10..80", 603, 5, 5, 2, 10.9f, 80.9f, 15, 36},
        {"standard, step 200: dip 0 alone", 600, 200, 5, 2, 10.0f, 80.0f, 1, 36},
        {"polar, step 200: strikes 0 and 200", 601, 200, 5, 2, 10.0f, 80.0f, 2, 18},
        {"standard, negative step: no great circle", 600, -5, 5, 2, 10.0f, 80.0f, 0, 36},
        {"polar, negative step: no great circle", 601, -5, 5, 2, 10.0f, 80.0f, 0, 18},
        {"limited, negative step, descending dips 80..10", 603, -5, 5, 2, 80.0f, 10.0f, 15, 36},
        {"limited, dip 2 below dip 1: no great circle", 603, 5, 5, 2, 80.0f, 10.0f, 0, 36},
        {"standard, small-circle step 90: half angle 0 only", 600, 5, 90, 2, 10.0f, 80.0f, 37, 2},
        {"polar, small-circle step 90", 601, 5, 90, 2, 10.0f, 80.0f, 73, 1},
        {"limited, small-circle step 90", 603, 5, 90, 2, 10.0f, 80.0f, 15, 2},
        {"standard, zero steps: nothing, and no division by zero", 600, 0, 0, 2, 10.0f, 80.0f, 0, 0},
        {"limited, zero steps", 603, 0, 0, 2, 10.0f, 80.0f, 0, 0},
        // The arcs then span far more than a curve holds: each is cut to the
        // curve buffer's 1000 points by the running point, with its warning,
        // and reaches the device as two chunks of the plot buffer.
        {"limited, dips beyond 32 bits: no great circle, no overflow", 603, 5, 5, 2, 3.0e9f, -3.0e9f, 0, 2 * 36, 36},
        {"quadrangle: two great circles, two arcs", 602, 5, 5, 2, 10.0f, 80.0f, 2, 2},
    };
    for (const row& r : rows) {
        drawing_settings s;
        s.incgc = r.incgc;
        s.incsc = r.incsc;
        s.isphere = r.isphere;
        s.dipgc1 = r.dipgc1;
        s.dipgc2 = r.dipgc2;
        recording::clear_device_log();
        // One newline per expected pause; the end-of-input check below shows the drawers read
        // exactly that many.
        feed(std::string(static_cast<std::size_t>(r.pauses), '\n'));
        draw_command(r.icmd, s);
        EXPECT_EQ(polylines().size(), r.great_circles + r.small_circles) << r.why;
        const std::string printed = take_output();
        // Printed text is compared only for rows that expect no warnings.
        if (r.pauses == 0) {
            EXPECT_EQ(printed, "") << r.why;
        }
        EXPECT_EQ(in_.peek(), std::char_traits<char>::eof()) << r.why;
    }
}

// The great circles take the truncated dips, the arcs the dips as typed.
TEST_F(DrawingCommandsTest, LimitedNetTruncatesOnlyTheGreatCircleDips)
{
    drawing_settings s;
    s.az = 30.0f;
    s.dipgc1 = 10.9f;
    s.dipgc2 = 80.9f;
    draw_command(603, s);
    const auto drawn = polylines();
    // 51 = (80 - 10 + 5) / 5 = 15 great circles, plus 18 arcs on each of the two sides.
    ASSERT_EQ(drawn.size(), 51u);

    const float az = rad(30.0f);
    const float az_opposite = rad(30.0f + 180.0f);
    struct row {
        std::size_t index;
        recording::device_call expected;
        const char* why;
    };
    // Indices follow the drawing order. 0 to 14 are the great circles; 15 is the dip side's arc at
    // half angle 0, so 16 is its half angle 5. 33 is the opposite side's half angle 0, so 34 is
    // its half angle 5. The references at dips 10 and 80 show the great circles take the truncated
    // dips, while the arc bounds 100.9 and 259.1 keep the typed 10.9.
    const row rows[] = {
        {0, drawn_alone([&] { float a = az, d = rad(10.0f); dspgcfadn(&a, &d, 1); }), "first dip 10"},
        {14, drawn_alone([&] { float a = az, d = rad(80.0f); dspgcfadn(&a, &d, 1); }), "last dip 80"},
        {16, drawn_alone([&] { dspscafaph(az, 0.0f, rad(5.0f), rad(90.0f + 10.9f), rad(90.0f + 80.9f)); }),
         "dip side: from 100.9 to 170.9"},
        {34, drawn_alone([&] { dspscafaph(az_opposite, 0.0f, rad(5.0f), rad(270.0f - 10.9f), rad(270.0f - 80.9f)); }),
         "opposite side: from 259.1 to 189.1"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(drawn[r.index].x, r.expected.x) << r.why;
        EXPECT_EQ(drawn[r.index].y, r.expected.y) << r.why;
    }
}

TEST_F(DrawingCommandsTest, SmallCircleCommandsPrintTheirValuesFirst)
{
    drawing_settings s;
    draw_command(400, s);
    EXPECT_EQ(take_output(), lines({
                                 " Axis azimuth =    90.00",
                                 " Axis plunge  =    45.00",
                                 " 1/2 angle    =    30.00",
                             }));
    EXPECT_EQ(polylines().size(), 1u);

    recording::clear_device_log();
    // These values overflow the f8.2 field, so they print as asterisks; the arc is still drawn.
    s.arc1 = -12345.678f;
    s.arc2 = -12300.0f;
    draw_command(500, s);
    EXPECT_EQ(take_output(), lines({
                                 " Axis azimuth =    90.00",
                                 " Axis plunge  =    45.00",
                                 " 1/2 angle    =    30.00",
                                 " intial angle = ********",
                                 " final  angle = ********",
                                 " N.B: initial & final angles from dip",
                                 "      lower sphere in [90,270]",
                             }));
    EXPECT_EQ(polylines().size(), 1u);
}

TEST_F(DrawingCommandsTest, OtherCodesDrawNothing)
{
    // Codes around and between the drawing ranges, plus the quit codes; draw_command draws and
    // prints nothing for any of them.
    for (std::int32_t icmd : {0, 99, 150, 604, 999, 9999}) {
        draw_command(icmd, drawing_settings{});
        EXPECT_TRUE(recording::device_log().empty()) << icmd;
        EXPECT_EQ(take_output(), "") << icmd;
    }
}

}  // namespace
