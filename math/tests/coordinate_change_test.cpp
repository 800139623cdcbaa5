/*
 * Tests cc2lln one point at a time through a small wrapper and on short arrays. It covers exact
 * azimuth and plunge for axis and pole directions, the two length tolerances that decide rescaling
 * and warning, and the warning transcript with components as read. It also covers in-place
 * conversion, a NaN component and counts below 1. The fixture runs trigoset first and discards its
 * announcement, so captured output holds only cc2lln's warnings.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "anglerad_inc.h"
#include "math/angles.h"
#include "math/coordinate_change.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

// Bit comparison separates +0 from -0 in the expected azimuths and latitudes.
std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

class Cc2llnTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        trigoset();
        take_output();
    }

    struct result {
        float lon;
        float lat;
    };
    static result convert(float x, float y, float z)
    {
        // -99 marks a result cc2lln left unwritten; the arguments are passed by address as
        // one-point arrays.
        result r{-99.0f, -99.0f};
        cc2lln(&r.lon, &r.lat, &x, &y, &z, 1);
        return r;
    }
};

TEST_F(Cc2llnTest, UnitVectorsGiveTheirAzimuthAndPlunge)
{
    const float root_half = std::sqrt(0.5f);
    struct row {
        const char* reason;
        float x, y, z;
        float lon, lat;  // expected to the bit
    };
    // The row just past minus x1 takes the x < 0, y < 0 branch: atan(1e-6) - rad180 rounds to
    // -3.14159179. The long downward row has squared length about 1.00004, within 5e-5, so z stays
    // 1.00002 and only the clamp keeps asin finite.
    const row rows[] = {
        {"x1 axis", 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"x2 axis: azimuth 90", 0.0f, 1.0f, 0.0f, anglerad.rad90, 0.0f},
        {"minus x2: azimuth -90", 0.0f, -1.0f, 0.0f, -anglerad.rad90, 0.0f},
        {"minus x1: azimuth pi, the closed end", -1.0f, 0.0f, 0.0f, anglerad.rad180, 0.0f},
        {"just past minus x1: just above -pi", -1.0f, -0.000001f, 0.0f, -3.14159179f, 0.0f},
        {"down: plunge 90, azimuth 0", 0.0f, 0.0f, 1.0f, 0.0f, anglerad.rad90},
        {"up: plunge -90", 0.0f, 0.0f, -1.0f, 0.0f, -anglerad.rad90},
        {"down, a little long but within tolerance: the pole, not NaN", 0.0f, 0.0f, 1.00002f, 0.0f,
         anglerad.rad90},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        const result got = convert(r.x, r.y, r.z);
        EXPECT_EQ(bits(got.lon), bits(r.lon));
        EXPECT_EQ(bits(got.lat), bits(r.lat));
    }

    // Quadrants, to within single precision.
    EXPECT_NEAR(convert(root_half, root_half, 0.0f).lon, anglerad.rad45, 2e-7f);
    EXPECT_NEAR(convert(-root_half, root_half, 0.0f).lon, anglerad.rad135, 2e-7f);
    EXPECT_NEAR(convert(-root_half, -root_half, 0.0f).lon, -anglerad.rad135, 2e-7f);
    EXPECT_NEAR(convert(root_half, -root_half, 0.0f).lon, -anglerad.rad45, 2e-7f);
    EXPECT_EQ(take_output(), "");
}

// The direction (0.6, 0, 0.8) scaled by k. Unscaled, its plunge would be
// asin(0.8 k): a rescaled vector is told apart by its latitude.
TEST_F(Cc2llnTest, LengthTolerancesDecideRescalingAndWarning)
{
    struct row {
        float k;
        float lat;  // within 2e-6
        bool warns;
        const char* reason;
    };
    // The squared length k squared is tested against 5e-5 for rescaling, and the length k against
    // 1e-4 for warning. For example, k = 1.00004 gives about 8e-5 squared, so it is rescaled, but
    // its length is off by only 4e-5, so it stays silent.
    const row rows[] = {
        {1.00002f, 0.9273220f, false, "squared length off by 4e-5: taken as it is"},
        {0.99998f, 0.9272685f, false, "off by -4e-5: taken as it is"},
        {1.00004f, 0.9272952f, false, "off by 8e-5: rescaled silently"},
        {0.99996f, 0.9272952f, false, "off by -8e-5: rescaled silently"},
        {1.00009f, 0.9272952f, false, "length off by 9e-5: still silent"},
        {1.00011f, 0.9272952f, true, "length off by 1.1e-4: rescaled with a warning"},
        {1.0002f, 0.9272952f, true, "length off by 2e-4"},
        {0.9998f, 0.9272952f, true, "length off by -2e-4"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        feed(lines({""}));
        const result got = convert(0.6f * r.k, 0.0f, 0.8f * r.k);
        EXPECT_EQ(got.lon, 0.0f);
        EXPECT_NEAR(got.lat, r.lat, 2e-6f);
        const std::string output = take_output();
        EXPECT_EQ(output.find(" V is not unitary\n") != std::string::npos, r.warns) << output;
        // A point that does not warn must write nothing at all.
        if (!r.warns) {
            EXPECT_EQ(output, "");
        }
    }
}

TEST_F(Cc2llnTest, FarFromUnitLengthIsReportedWithTheComponentsAsRead)
{
    struct row {
        float x, y, z;
        float lon, lat;  // within 2e-7 after the report
        std::string report;
    };
    // The second of three points, with its components as read and its length.
    const auto report = [](std::string_view components, std::string_view length) {
        // Index 2 is 1-based and 3 is the count n, matching the odd vector's place in the
        // three-point arrays below.
        return transcript::warning_head("  cc2lln     ") + lines({
                                                              " Expecting unitary V = (Vx,Vy,Vz)",
                                                              " Loop final   index =      3",
                                                              " Loop current index =      2",
                                                              std::string(components),
                                                              std::string(length),
                                                              " V is not unitary",
                                                              " ==> Normalizing it to 1",
                                                          }) +
               transcript::kWarningTail;
    };
    // The zero vector is reported with length 0 and, with r zero, kept as it is: azimuth by the x
    // = 0, y = 0 rule, plunge asin(0). The last row rescales to (-0.6, 0, -0.8), so its azimuth is
    // atan(-0) + rad180.
    const row rows[] = {
        {0.60012f, 0.0f, 0.80016f, 0.0f, 0.9272952f,
         report(" Vx =   0.6001 Vy =   0.0000 Vz =   0.8002", " ||V|| =   1.0002")},
        // No direction to keep: reported, then taken as it stands.
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, report(" Vx =   0.0000 Vy =   0.0000 Vz =   0.0000", " ||V|| =   0.0000")},
        // Components as read, before the rescaling; signs in their fields.
        {-1.5f, 0.0f, -2.0f, anglerad.rad180, -0.9272952f,
         report(" Vx =  -1.5000 Vy =   0.0000 Vz =  -2.0000", " ||V|| =   2.5000")},
    };
    for (const row& r : rows) {
        // The odd vector is the second of three unit-length neighbours.
        float vx[] = {1.0f, r.x, 0.0f};
        float vy[] = {0.0f, r.y, 1.0f};
        float vz[] = {0.0f, r.z, 0.0f};
        float lon[3] = {};
        float lat[3] = {};
        feed(lines({""}));
        cc2lln(lon, lat, vx, vy, vz, 3);
        EXPECT_EQ(take_output(), r.report);
        EXPECT_NEAR(lon[1], r.lon, 2e-7f);
        EXPECT_NEAR(lat[1], r.lat, 2e-7f);
        // (0, 1, 0) converts to rad90 only if the warning did not end the loop.
        EXPECT_EQ(lon[2], anglerad.rad90);  // the loop went on
    }
}

TEST_F(Cc2llnTest, ConvertingInPlaceGivesWhatSeparateArraysGive)
{
    // The sixth point, of length about 1.0004, warns, so the two transcripts must also agree; the
    // others are unit or axis directions.
    const std::vector<float> x = {1.0f, -1.0f, -0.6f, 0.0f, 0.48f, -0.6002f, 0.0f};
    const std::vector<float> y = {0.0f, 0.0f, -0.8f, 1.0f, 0.64f, 0.0f, 0.0f};
    const std::vector<float> z = {0.0f, 0.0f, 0.0f, 0.0f, 0.6f, 0.8003f, -1.0f};
    const auto n = static_cast<std::int32_t>(x.size());

    std::vector<float> lon(x.size());
    std::vector<float> lat(x.size());
    feed(lines({""}));
    cc2lln(lon.data(), lat.data(), x.data(), y.data(), z.data(), n);
    const std::string separate_output = take_output();

    std::vector<float> vx = x;
    std::vector<float> vy = y;
    feed(lines({""}));
    // vx and vy serve both as inputs and as lon and lat, so each point must be read whole before
    // its results are stored.
    cc2lln(vx.data(), vy.data(), vx.data(), vy.data(), z.data(), n);
    EXPECT_EQ(take_output(), separate_output);
    for (std::size_t i = 0; i < x.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bits(vx[i]), bits(lon[i]));
        EXPECT_EQ(bits(vy[i]), bits(lat[i]));
    }
}

TEST_F(Cc2llnTest, NoLongitudeRuleHoldsForANotANumberComponent)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float vx = nan;
    float vy = 0.0f;
    float vz = 0.0f;
    float lon = 7.0f;
    float lat = 7.0f;
    // The squared length is NaN, so the tolerance test is false: there is no rescaling and no
    // warning, no azimuth branch matches, and z = 0 gives plunge 0.
    cc2lln(&lon, &lat, &vx, &vy, &vz, 1);
    EXPECT_EQ(lon, 7.0f);
    EXPECT_EQ(lat, 0.0f);
    EXPECT_EQ(take_output(), "");
}

TEST_F(Cc2llnTest, NoPointsConvertNothing)
{
    float v = 0.5f;
    float lon = 7.0f;
    float lat = 7.0f;
    // With n 0 or negative the loop never runs, so even the aliased outputs stay as set.
    cc2lln(&lon, &lat, &v, &v, &v, 0);
    cc2lln(&lon, &lat, &v, &v, &v, -1);
    EXPECT_EQ(lon, 7.0f);
    EXPECT_EQ(lat, 7.0f);
}

}  // namespace
