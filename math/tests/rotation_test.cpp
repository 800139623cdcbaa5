/*
 * Checks euler2, which turns three angles into a vector: fixed cases, the slip direction it gives
 * from angles packed by mat3x1, and a call whose output array is also its input. Each test first
 * runs trigoset and drains the console output in SetUp.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "anglerad_inc.h"
#include "math/angles.h"
#include "math/rotation.h"
#include "tests/support/console_fixture.h"

namespace {

class RotationTest : public ConsoleTest {
protected:
    // SetUp runs before every TEST_F body, so trigoset has run before any row table reads
    // anglerad, and take_output drops console text left from earlier.
    void SetUp() override
    {
        trigoset();
        take_output();
    }
};

TEST_F(RotationTest, Euler2TurnsTheFirstAxis)
{
    struct row {
        const char* reason;
        std::array<float, 3> e;
        std::array<float, 3> v;  // within the float cosine of pi/2, about 4.4e-8
    };
    const row rows[] = {
        {"no rotation", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"a quarter turn about x3", {anglerad.rad90, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"about x3, then tilted down about x1", {0.0f, anglerad.rad90, anglerad.rad90}, {0.0f, 0.0f, 1.0f}},
        {"a half turn about x3", {anglerad.rad180, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
    };
    for (const row& r : rows) {
        // Names the failing row in the failure message, since all rows share one loop.
        SCOPED_TRACE(r.reason);
        std::array<float, 3> v{};
        euler2(v, r.e);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[k], r.v[k], 1e-7f) << "component " << k + 1;
    }
}

// How the slip-line drawer uses it: (azimuth, dip, -rake) packed by mat3x1
// gives cos(rake) S - sin(rake) D, S the strike and D the down-dip direction.
TEST_F(RotationTest, Euler2GivesTheSlipDirectionOfAPlane)
{
    struct row {
        float azimuth, dip, rake;  // degrees
    };
    const row rows[] = {{30.0f, 40.0f, 25.0f}, {200.0f, 75.0f, -60.0f}, {310.0f, 10.0f, 90.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.azimuth);
        std::array<float, 3> e{};
        mat3x1(e, rad(r.azimuth), rad(r.dip), -rad(r.rake));
        std::array<float, 3> v{};
        euler2(v, e);

        // The expected vector is built in double from the degrees, apart from rad and mat3x1, so a
        // fault in either shows as a mismatch.
        const double deg = 3.14159265358979 / 180.0;
        const double az = r.azimuth * deg, dip = r.dip * deg, rake = r.rake * deg;
        const double strike[3] = {std::cos(az), std::sin(az), 0.0};
        // For azimuth 0 and dip 90 this gives (0, 0, 1), straight down along x3.
        const double down_dip[3] = {-std::cos(dip) * std::sin(az), std::cos(dip) * std::cos(az), std::sin(dip)};
        for (int k = 0; k < 3; ++k) {
            const double expected = std::cos(rake) * strike[k] - std::sin(rake) * down_dip[k];
            EXPECT_NEAR(v[k], expected, 1e-6) << "component " << k + 1;
        }
    }
}

TEST_F(RotationTest, Euler2MayWriteOverItsAngles)
{
    std::array<float, 3> e{};
    mat3x1(e, 0.3f, 1.1f, -0.7f);
    std::array<float, 3> separate{};
    euler2(separate, e);
    // Output and input are the same array here; exact equality with the separate result holds only
    // if euler2 reads every angle before it writes any component.
    euler2(e, e);
    EXPECT_EQ(e, separate);
}

}  // namespace
