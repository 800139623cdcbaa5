#include "projection/stereo/circles.h"

#include <cmath>
#include <string>
#include <vector>

#include "math/angles.h"
#include "projection/stereo/tests/stereo_fixture.h"

namespace {

using recording::operation;

class CirclesTest : public StereoTest {
protected:
    // The one polyline drawn since the log was last cleared.
    static recording::device_call only_line()
    {
        const auto delines = calls_of(operation::deline);
        EXPECT_EQ(recording::device_log().size(), 1u);
        return delines.empty() ? recording::device_call{} : delines.front();
    }
};

const std::string kOnePointWarning = warning_head("  scptnp     ") +
                                     lines({" nb of points =       1", " ===> WILL PLOT ONLY ONE POINT"}) + kWarningTail;

std::string too_many_points(const std::string& count_field)
{
    return warning_head("  scptnp     ") + lines({" nb of points = " + count_field + " > curve buffer size =    1000",
                                                  " ===> reset nb of points =    1000",
                                                  " ===> WILL NOT PLOT ALL THE DATA"}) +
           kWarningTail;
}

// One curve: what is drawn, how many points, and where three of them land
// (device points of the Schmidt retrograde net, 8 cm per unit at (10.5, 12) cm).
struct curve_case {
    const char* what;
    std::int32_t npgc;
    std::size_t points;
    std::size_t middle;  // index of the middle point shown
    device_point first, mid, last;
};

TEST_F(CirclesTest, GreatCirclesRunFromStrikeThroughTheDipVector)
{
    struct plane_case {
        curve_case c;
        float strike, dip;  // degrees
    };
    const plane_case cases[] = {
        // From east through the dip direction south (plunge 45) to west.
        {{"plane 90/45", 40, 40, 20, {524.475f, 340.2f}, {304.6657f, 217.5357f}, {70.875f, 340.2f}}, 90.0f, 45.0f},
        // Dip 200: the upper half of the plane dipping 20 to the east, outside
        // the primitive circle through azimuth 270, plunge -20.
        {{"plane 0/200", 41, 41, 21, {297.675f, 567.0f}, {34.9372f, 340.2f}, {297.675f, 113.4f}}, 0.0f, 200.0f},
        // Dip 0 follows the primitive; dip 90 is a diameter through the centre.
        {{"plane 0/0", 41, 41, 21, {297.675f, 567.0f}, {524.475f, 340.2f}, {297.675f, 113.4f}}, 0.0f, 0.0f},
        {{"plane 0/90", 41, 41, 21, {297.675f, 567.0f}, kCentre, {297.675f, 113.4f}}, 0.0f, 90.0f},
    };
    for (const plane_case& p : cases) {
        SCOPED_TRACE(p.c.what);
        dspgcbk.npgc = p.c.npgc;
        const float az = rad(p.strike), dip = rad(p.dip);
        dspgcfadn(&az, &dip, 1);
        const recording::device_call line = only_line();
        ASSERT_EQ(line.x.size(), p.c.points);
        expect_point(line, 1, p.c.first);
        expect_point(line, p.c.middle, p.c.mid);
        expect_point(line, p.c.points, p.c.last);
        recording::clear_device_log();
    }
    EXPECT_EQ(take_output(), "");
}

TEST_F(CirclesTest, SamplesAreTakenOnceForAllPlanes)
{
    const float az[] = {rad(90.0f), rad(0.0f)};
    const float dip[] = {rad(45.0f), rad(90.0f)};
    dspgcfadn(az, dip, 2);
    ASSERT_EQ(operations(), (std::vector<std::string>{"deline", "deline"}));
    expect_point(call(0), 1, {524.475f, 340.2f});
    expect_point(call(1), 1, {297.675f, 567.0f});
    EXPECT_EQ(ptblock.np, 40);
    EXPECT_EQ(cc2dbuff.xp[39], std::cos(anglerad.rad180));

    // No plane: the running point is still set and sampled, nothing drawn.
    recording::clear_device_log();
    cc2dbuff = cc2dbuff_record{};
    dspgcbk.npgc = 12;
    dspgcfadn(az, dip, 0);
    EXPECT_TRUE(recording::device_log().empty());
    EXPECT_EQ(ptblock.np, 12);
    EXPECT_EQ(cc2dbuff.xp[0], 1.0f);
    EXPECT_EQ(cc2dbuff.xp[11], std::cos(anglerad.rad180));
}

TEST_F(CirclesTest, GreatCircleCountIsCorrectedInTheRecord)
{
    const float az = 0.0f, dip = rad(30.0f);
    feed("\n");
    dspgcbk.npgc = 1500;
    dspgcfadn(&az, &dip, 1);
    EXPECT_EQ(take_output(), too_many_points("   1500"));
    EXPECT_EQ(dspgcbk.npgc, 1000);
    ASSERT_EQ(recording::device_log().size(), 2u);  // 501 points, then 500 from the last one
    expect_point(call(1), 500, {297.675f, 113.4f});
}

TEST_F(CirclesTest, SmallCirclesAndArcsGetTheirShareOfTheGreatCircleDensity)
{
    struct small_case {
        curve_case c;
        float az, pl, cone, arc1, arc2;  // degrees
    };
    const small_case cases[] = {
        // 180 degrees at 40 points per half turn: the quotient is 39.999996 in
        // single precision, so 39 points. t = 180 is the point furthest down
        // (azimuth 90, plunge 75), the middle one.
        {{"arc 90 to 270 around 90/45", 40, 39, 20, {407.052f, 250.8941f}, {339.5404f, 340.2f}, {407.052f, 429.5059f}},
         90.0f, 45.0f, 30.0f, 90.0f, 270.0f},
        // The arc may run backwards.
        {{"arc 270 to 90 around 90/45", 40, 39, 20, {407.052f, 429.5059f}, {339.5404f, 340.2f}, {407.052f, 250.8941f}},
         90.0f, 45.0f, 30.0f, 270.0f, 90.0f},
        // A horizontal axis: t = 0 is 30 degrees above the horizon, outside the
        // primitive; the last point closes the circle.
        {{"full circle around 0/0", 40, 80, 1, {297.675f, 617.9721f}, {297.675f, 617.9721f}, {297.675f, 617.9721f}},
         0.0f, 0.0f, 30.0f, 0.0f, 360.0f},
        // t = 180 around a horizontal axis: 30 degrees below it (azimuth 0).
        {{"t = 180 around 0/0", 40, 2, 1, {297.675f, 500.5718f}, {297.675f, 500.5718f}, {297.675f, 500.5718f}},
         0.0f, 0.0f, 30.0f, 180.0f, 180.0f},
        // A half angle of 0 puts every point on the axis.
        {{"half angle 0", 40, 80, 40, {420.4183f, 340.2f}, {420.4183f, 340.2f}, {420.4183f, 340.2f}}, 90.0f, 45.0f,
         0.0f, 0.0f, 360.0f},
        // Never fewer than 2 points: an empty arc gives both at its angle.
        {{"empty arc at 180", 40, 2, 1, {339.5404f, 340.2f}, {339.5404f, 340.2f}, {339.5404f, 340.2f}}, 90.0f, 45.0f,
         30.0f, 180.0f, 180.0f},
    };
    for (const small_case& s : cases) {
        SCOPED_TRACE(s.c.what);
        dspgcbk.npgc = s.c.npgc;
        dspscafaph(rad(s.az), rad(s.pl), rad(s.cone), rad(s.arc1), rad(s.arc2));
        const recording::device_call line = only_line();
        ASSERT_EQ(line.x.size(), s.c.points);
        expect_point(line, 1, s.c.first);
        expect_point(line, s.c.middle, s.c.mid);
        expect_point(line, s.c.points, s.c.last);
        recording::clear_device_log();
    }
    EXPECT_EQ(take_output(), "");
}

TEST_F(CirclesTest, HalfAngleOfNinetyDrawsTheGreatCircleNormalToTheAxis)
{
    // Around the vertical axis: the primitive circle itself.
    dspscafaph(0.0f, anglerad.rad90, anglerad.rad90, 0.0f, anglerad.rad360);
    const recording::device_call line = only_line();
    ASSERT_EQ(line.x.size(), 80u);
    for (std::size_t k = 0; k < line.x.size(); ++k) {
        const float dx = line.x[k] - kCentre.x, dy = line.y[k] - kCentre.y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 226.8f, 2e-3) << "point " << k + 1;
    }
}

TEST_F(CirclesTest, DenseSmallCircleIsCutToTheBufferAndStillClosed)
{
    feed("\n");
    dspgcbk.npgc = 1000;
    dspscafaph(rad(90.0f), rad(45.0f), rad(30.0f), 0.0f, anglerad.rad360);
    EXPECT_EQ(take_output(), too_many_points("   2000"));
    EXPECT_EQ(dspgcbk.npgc, 1000);
    ASSERT_EQ(operations(), (std::vector<std::string>{"deline", "deline"}));
    const recording::device_call& last = call(1);
    ASSERT_EQ(last.x.size(), 500u);
    EXPECT_NEAR(last.x.back(), call(0).x.front(), 2e-3);
    EXPECT_NEAR(last.y.back(), call(0).y.front(), 2e-3);
}

TEST_F(CirclesTest, ArcTooLongForAnyCountIsCutToTheBuffer)
{
    // The quotient is about 1.3e11: beyond a 32-bit count, taken as the
    // largest one (too wide for the report's field) and cut to the buffer.
    feed("\n");
    dspscafaph(rad(90.0f), rad(45.0f), rad(30.0f), 0.0f, 1.0e10f);
    EXPECT_EQ(take_output(), too_many_points("*******"));
    ASSERT_EQ(operations(), (std::vector<std::string>{"deline", "deline"}));
    EXPECT_EQ(call(0).x.size() + call(1).x.size(), 1001u);  // the chunks share a point
}

TEST_F(CirclesTest, AxisFrameColumnsAndTheirScaling)
{
    // Axis 0/30: column 1 up-dip perpendicular, column 2 east, column 3 the axis.
    axfram(0.0f, rad(30.0f));
    const float expected[9] = {0.5f, 0.0f, -0.8660254f, -0.0f, 1.0f, 0.0f, 0.8660254f, 0.0f, 0.5f};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(axf.u[k], expected[k], 1e-7) << "element " << k;

    // dspscafaph leaves the frame scaled by sin and cos of the half angle.
    dspscafaph(0.0f, rad(30.0f), rad(60.0f), 0.0f, 0.0f);
    const float scaled[9] = {0.4330127f, 0.0f, -0.75f, 0.0f, 0.8660254f, 0.0f, 0.4330127f, 0.0f, 0.25f};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(axf.u[k], scaled[k], 1e-7) << "element " << k;
}

// ---- the settings routine --------------------------------------------------

const std::string kSdspgcHead = routine_head("sdspgc", "1.3", "2015-11-17");

std::string density_menu(const std::string& count_field)
{
    return kSdspgcHead + lines({kDashes, "       GREAT CIRCLES PARAMETERS: ", kDashes,
                                " nb of points to draw ..........10 " + count_field, kDashes,
                                " EXIT ..........................99", kDashes});
}

TEST_F(CirclesTest, DensitySettings)
{
    std::int32_t npgc = 0;
    sdspgc(npgc, 5);
    EXPECT_EQ(take_output(), kSdspgcHead + lines({" INITIALIZING GREAT CIRCLE PARAMETERS"}));
    EXPECT_EQ(dspgcbk.npgc, 40);

    // The menu: 0 is refused by the prompt, then 60; an unknown code shows the menu again.
    feed(lines({"10", "0", "", "60", "7", ""}));
    npgc = 0;
    sdspgc(npgc, 2);
    const std::string count_prompt_head = kDots + lines({" Enter nb of pts per great circle", " inside  [1,1000]",
                                                         " or return for default value", " Default =           40"});
    EXPECT_EQ(take_output(), density_menu("          40") + choice("           10") + count_prompt_head +
                                 error_head("  inintegvind") +
                                 lines({" nb of pts per great circle =            0", " outside [1,1000]"}) +
                                 kErrorTail + count_prompt_head + lines({" New value =            60"}) + kDots +
                                 density_menu("          60") + choice("            7") +
                                 density_menu("          60") + choice("           99"));
    EXPECT_EQ(npgc, 60);
    EXPECT_EQ(dspgcbk.npgc, 60);

    // Mode 1 stores the caller's value unchecked; mode 3 returns the stored one.
    npgc = 5000;
    sdspgc(npgc, 1);
    EXPECT_EQ(dspgcbk.npgc, 5000);
    npgc = 0;
    sdspgc(npgc, 3);
    EXPECT_EQ(npgc, 5000);
    EXPECT_EQ(take_output(), "");
}

}  // namespace
