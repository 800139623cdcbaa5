/*
 * Tests trigoset and rad against fixed expectations: the transcript trigoset writes, the bit
 * pattern of every constant it fills, and the exact landing of known degree values on those
 * constants. The fixture clears the three constant blocks before each test, so every test must
 * call trigoset itself to see filled values. Bit patterns are compared so that a one-ulp or
 * sign-of-zero difference fails.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "anglerad_inc.h"
#include "math/angles.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

class AnglesTest : public ConsoleTest {
protected:
    // Values left by an earlier test would otherwise survive in these globals and hide a missing
    // or broken trigoset call.
    void SetUp() override
    {
        anglerad = {};
        angleradi = {};
        anglerads = {};
    }
};

// Comparing raw bits tells +0 from -0, which float equality treats as equal, and makes any
// last-bit difference fail.
std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

TEST_F(AnglesTest, TrigosetAnnouncesItselfUnderAMenuHeadWithoutATail)
{
    trigoset();
    // The head carries the routine's name, version and date; no tail follows the single line.
    EXPECT_EQ(take_output(), transcript::menu_head(" @ subroutine trigoset              v8.0 2017-03-10") +
                                 lines({" Initializing /anglerad/ block"}));
}

// Each constant to the last bit: derived step by step in single precision
// from the one literal of pi/2, not from a more precise pi.
TEST_F(AnglesTest, TrigosetFillsEveryConstantToTheBit)
{
    trigoset();
    struct row {
        const char* name;
        const float* field;
        std::uint32_t expected;  // 9 significant digits in the comment
    };
    const row rows[] = {
        {"rad45", &anglerad.rad45, 0x3F490FDB},      // 0.785398185
        {"rad60", &anglerad.rad60, 0x3F860A92},      // 1.04719758
        {"rad90", &anglerad.rad90, 0x3FC90FDB},      // 1.57079637
        {"rad135", &anglerad.rad135, 0x4016CBE4},    // 2.3561945
        {"rad180", &anglerad.rad180, 0x40490FDB},    // 3.14159274
        {"rad270", &anglerad.rad270, 0x4096CBE4},    // 4.71238899
        {"rad360", &anglerad.rad360, 0x40C90FDB},    // 6.28318548
        {"deg2rad", &anglerad.deg2rad, 0x3C8EFA35},  // 0.0174532924
        {"rad2deg", &anglerad.rad2deg, 0x42652EE0},  // 57.2957764, one ulp below 180/pi
        {"rad45i", &angleradi.rad45i, 0x3F490F33},   // 0.785388172
        {"rad60i", &angleradi.rad60i, 0x3F860A3E},   // 1.04718757
        {"rad90i", &angleradi.rad90i, 0x3FC90F87},   // 1.57078636
        {"rad135i", &angleradi.rad135i, 0x4016CBBA}, // 2.35618448
        {"rad180i", &angleradi.rad180i, 0x40490FB1}, // 3.14158273
        {"rad270i", &angleradi.rad270i, 0x4096CBCF}, // 4.71237898
        {"rad360i", &angleradi.rad360i, 0x40C90FC6}, // 6.28317547
        {"rad45s", &anglerads.rad45s, 0x3F491083},   // 0.785408199
        {"rad60s", &anglerads.rad60s, 0x3F860AE6},   // 1.04720759
        {"rad90s", &anglerads.rad90s, 0x3FC9102F},   // 1.57080638
        {"rad135s", &anglerads.rad135s, 0x4016CC0E}, // 2.35620451
        {"rad180s", &anglerads.rad180s, 0x40491005}, // 3.14160275
        {"rad270s", &anglerads.rad270s, 0x4096CBF9}, // 4.71239901
        {"rad360s", &anglerads.rad360s, 0x40C90FF0}, // 6.2831955
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(bits(*r.field), r.expected);
    }
    // Doubling changes only the exponent, so this holds for any literal chosen for rad90.
    EXPECT_EQ(bits(anglerad.rad180), bits(2.0f * anglerad.rad90));
}

// Callers compare converted degrees with the constants, so the known angles
// must land on them exactly.
TEST_F(AnglesTest, RadTurnsKnownAnglesIntoTheConstantsExactly)
{
    trigoset();
    struct row {
        float degrees;
        const float* expected;
    };
    const row rows[] = {
        {45.0f, &anglerad.rad45},   {60.0f, &anglerad.rad60},   {90.0f, &anglerad.rad90},
        {180.0f, &anglerad.rad180}, {270.0f, &anglerad.rad270}, {360.0f, &anglerad.rad360},
        {1.0f, &anglerad.deg2rad},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.degrees);
        EXPECT_EQ(bits(rad(r.degrees)), bits(*r.expected));
    }
    // Negating the input only flips the sign of the product, so the negative angle mirrors rad180
    // bit for bit.
    EXPECT_EQ(bits(rad(-180.0f)), bits(-anglerad.rad180));
    // The bit check also rules out a -0 result; deg2rad is positive, so 0 times it is +0.
    EXPECT_EQ(bits(rad(0.0f)), bits(0.0f));
}

}  // namespace
