/*
 * Tests the conversions that write numbers into fixed-length text: intg2char, real2charf1,
 * real2charfe, careafmpn and careaempn, plus the digit count integer_digits. Each std::string
 * stands for a character field, and its length is the field's length. Good input must yield the
 * expected text and width and print nothing. Bad input prints an error report that ends in a
 * pause, which the test answers by feeding an empty line beforehand. The markers tell the outcomes
 * apart: '9' fills a value that does not fit, 'X' marks an invalid format, and '#' is prefilled to
 * show which positions a routine left alone.
 */
#include "gral/conversion.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

// Used to check that NaN is reported and still written, in real2charf1 and in real2charfe.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Both signs of infinity are reported as values whose size cannot be found.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The error heads of the five routines; every report closes with the pause
// (answered by an empty line) and the closing line.
const std::string kIntg2charHead = transcript::error_head("  intg2char  ");
// Names are padded to eleven characters in every head.
const std::string kReal2charf1Head = transcript::error_head("  real2charf1");
const std::string kReal2charfeHead = transcript::error_head("  real2charfe");
// This head also opens the reports of real2charf1's invalid-format cases, so real2charf1 writes
// through careafmpn.
const std::string kCareafmpnHead = transcript::error_head("  careafmpn  ");
const std::string kCareaempnHead = transcript::error_head("  careaempn  ");
using transcript::kErrorTail;

using ConversionTest = ConsoleTest;

// ---------------------------------------------------------------------------
// intg2char

struct integer_case {
    // The most characters the integer may take.
    std::int32_t nmax;
    std::int32_t ival;
    // Positions beyond the written digits are checked after the call, to see which ones got
    // blanked.
    std::string before;  // cstr as the caller hands it (its length is the field's)
    std::string text;
    // The width written: its digits plus any minus sign.
    std::int32_t nchar;
    const char* reason;
};

TEST_F(ConversionTest, Intg2charWritesTheIntegerInItsOwnWidth)
{
    // The text is left-justified and the rest of the string is blanked. The minimum 32-bit integer
    // needs eleven characters, ten digits and a sign. In the last case the string is longer than
    // nmax, and all twelve characters still come back as "7" followed by blanks.
    const integer_case cases[] = {
        {10, 42, "abcdefghij", "42        ", 2, "two digits, the rest blanked"},
        {10, -5, "abcdefghij", "-5        ", 2, "the minus sign counts"},
        {10, 999999, "abcdefghij", "999999    ", 6, "six digits"},
        {10, 0, "abcdefghij", "0         ", 1, "zero takes one character"},
        {10, 2147483647, "abcdefghij", "2147483647", 10, "a two-digit width"},
        {11, std::numeric_limits<std::int32_t>::min(), "abcdefghijk", "-2147483648", 11, "the longest integer"},
        {9, 7, "abcdefghijkl", "7           ", 1, "a text longer than nmax"},
    };
    for (const auto& c : cases) {
        std::string cstr = c.before;
        // Seeded with -1 so that the test sees nchar being set.
        std::int32_t nchar = -1;
        intg2char(cstr, nchar, c.nmax, c.ival);
        EXPECT_EQ(cstr, c.text) << c.reason;
        EXPECT_EQ(nchar, c.nchar) << c.reason;
        EXPECT_EQ(take_output(), "") << c.reason;
    }
}

TEST_F(ConversionTest, Intg2charTooLongFillsWithNines)
{
    // Answers the pause that closes the report.
    feed("\n");
    std::string cstr = "abcdef";
    std::int32_t nchar = 0;
    // 123 needs three digits but nmax is 2.
    intg2char(cstr, nchar, 2, 123);
    EXPECT_EQ(cstr, "99cdef");  // only positions 1 to nmax change
    // nchar falls back to nmax when the integer does not fit.
    EXPECT_EQ(nchar, 2);
    EXPECT_EQ(take_output(), kIntg2charHead + lines({
                                                  " Cannot write integer =                  123",
                                                  " with only                     2 digits",
                                                  " ==> NEED LONGER CHARACTER STRING",
                                                  " ==> fill with 9 and set nchar =                    2",
                                              }) + kErrorTail);
}

// 12345 needs five positions (m = 5), but the text is only three long. That is reported as an
// invalid format, and the text becomes "X" followed by blanks.
TEST_F(ConversionTest, Intg2charTextShorterThanTheFieldLeavesTheMarker)
{
    feed("\n");
    std::string cstr = "abc";
    std::int32_t nchar = 0;
    intg2char(cstr, nchar, 10, 12345);
    EXPECT_EQ(cstr, "X  ");
    EXPECT_EQ(take_output(), kIntg2charHead + lines({
                                                  " m =          5 length =          3",
                                                  " im is not a valid format",
                                                  "  ===> fill with X",
                                              }) + kErrorTail);
}

// ---------------------------------------------------------------------------
// real2charf1

struct fixed_case {
    // Decimals wanted; they are cut when the field cannot hold them.
    std::int32_t ndec;
    std::int32_t nmax;
    float rval;
    // Since the text was nmax '#'s before the call, any '#' left afterwards would be a position
    // the routine skipped.
    std::string text;  // cstr afterwards; it is nmax long and held '#' before
    std::int32_t nchar;
    const char* reason;
};

TEST_F(ConversionTest, Real2charf1WritesTheShortestFixedField)
{
    // The width is digits + point + decimals, so 1.5 with two decimals gives 1+1+2 = 4. When
    // rounding carries, the width grows: 9.996 becomes "10.00" in 5. For 9.995 the digit guard
    // adds one position but the value prints as "9.99", leaving a leading blank. 12345678 needs
    // 8+1+2 = 11 > 10, so the decimals drop to 0 and the width becomes nmax. With three decimals,
    // 1234567 drops to one decimal, which leaves a blank.
    const fixed_case cases[] = {
        {2, 10, 1.5f, "1.50      ", 4, "(f4.2)"},
        {2, 10, 0.0f, "0.00      ", 4, "zero keeps its zero"},
        {2, 10, -0.25f, "-0.25     ", 5, "(f5.2)"},
        {2, 10, 123.456f, "123.46    ", 6, "rounded to two decimals"},
        {2, 10, 9.996f, "10.00     ", 5, "rounding adds a digit: (f5.2)"},
        {2, 10, -9.996f, "-10.00    ", 6, "the same below zero"},
        {2, 10, 0.999f, "1.00      ", 4, "rounding up to one stays in (f4.2)"},
        {2, 10, 9.995f, " 9.99     ", 5, "the guard counts one digit more: a leading blank"},
        {2, 10, -0.999f, "-1.00     ", 5, "and in (f5.2) below zero"},
        {2, 10, 12345678.0f, " 12345678.", 10, "(f10.0): decimals cut, a leading blank"},
        {2, 10, -12345678.0f, "-12345678.", 10, "(f10.0): the sign takes the blank's place"},
        {2, 10, 1234567.0f, "1234567.00", 10, "exactly nmax"},
        {3, 10, 1234567.0f, " 1234567.0", 10, "decimals cut to one, a leading blank"},
        {3, 9, 3.14159f, "3.142    ", 5, "three decimals in nine"},
        {0, 10, 42.0f, "42.       ", 3, "no decimals: (f3.0)"},
        {12, 16, 0.5f, "0.500000000000  ", 14, "a two-digit count of decimals: (f14.12)"},
    };
    for (const auto& c : cases) {
        // Prefilled so that any untouched position shows as '#'.
        std::string cstr(static_cast<std::size_t>(c.nmax), '#');
        std::int32_t nchar = -1;
        real2charf1(cstr, nchar, c.ndec, c.nmax, c.rval);
        EXPECT_EQ(cstr, c.text) << c.reason;
        EXPECT_EQ(nchar, c.nchar) << c.reason;
        EXPECT_EQ(take_output(), "") << c.reason;
    }
}

// real2charf1 counts the digits before the point as 1 + trunc(0.4342945 ln x)
// in single precision; the count skips the logarithm where it cannot differ.
// It must agree everywhere: around every power of ten, where the two could
// part, and over a sweep of the whole float range above one.
TEST(IntegerDigits, AgreeWithTheSinglePrecisionLogarithmEverywhere)
{
    // 0.4342945 ln x is the decimal logarithm of x. Values whose logarithm falls outside [0, 39)
    // count as 40 digits.
    const auto by_logarithm = [](float x) {
        const float decimal_log = 0.4342945f * std::log(x);
        return decimal_log >= 0.0f && decimal_log < 39.0f ? static_cast<std::int32_t>(decimal_log) + 1 : 40;
    };
    // For positive finite floats the bit patterns run in the same order as the values, so adding k
    // moves k representable floats away.
    const auto step_away = [](float x, std::int32_t k) {
        return std::bit_cast<float>(std::bit_cast<std::int32_t>(x) + k);
    };
    std::vector<float> values;
    float power = 1.0f;
    // Covers 1 to 1e9. Each power gets the 4001 neighbouring floats of itself and of points 0.01%
    // below, 0.01% above and 1% above it.
    for (int j = 0; j <= 9; ++j) {
        for (const float centre : {power, power * 0.9999f, power * 1.0001f, power * 1.01f}) {
            for (std::int32_t k = -2000; k <= 2000; ++k) values.push_back(step_away(centre, k));
        }
        power *= 10.0f;
    }
    // Takes every 4099th float from 1 upward. The loop ends once a step reaches max or runs past
    // it to infinity.
    for (float x = 1.0f; x < std::numeric_limits<float>::max(); x = step_away(x, 4099)) values.push_back(x);
    std::size_t differing = 0;
    for (const float x : values) {
        // Written as !(x >= 1) so that NaN and the neighbours below 1.0, taken from the first
        // centre, are both skipped.
        if (!(x >= 1.0f)) continue;
        // Every difference is counted, but only the first ten are printed.
        if (integer_digits(x) != by_logarithm(x) && ++differing <= 10) {
            ADD_FAILURE() << "x = " << x << ": " << integer_digits(x) << " instead of " << by_logarithm(x);
        }
    }
    EXPECT_EQ(differing, 0u) << "of " << values.size() << " values";
}

TEST_F(ConversionTest, Real2charf1WithoutRoomFillsWithNines)
{
    feed("\n");
    std::string cstr = "abcdefghijkl";
    std::int32_t nchar = 0;
    // 1e10 has eleven integer digits, more than nmax = 10 allows.
    real2charf1(cstr, nchar, 2, 10, 1.0e10f);
    // The first nmax positions become '9', and "kl" past nmax is untouched.
    EXPECT_EQ(cstr, "9999999999kl");
    EXPECT_EQ(nchar, 10);
    EXPECT_EQ(take_output(), kReal2charf1Head + lines({
                                                    " Cannot write real =              10000000000.00000",
                                                    " with only                    10 digits",
                                                    " ==> NEED LONGER CHARACTER STRING",
                                                    " ==> fill with 9 and set nchar =                   10",
                                                }) + kErrorTail);
}

// A NaN has no digit count. The report shows n set to 4 and nchar = ndec + 5 = 7, and NaN is
// written right-justified in those seven positions, with the rest blanked.
TEST_F(ConversionTest, Real2charf1ReportsANaNAndWritesItInNdecPlusFive)
{
    feed("\n");
    std::string cstr(10, '#');
    std::int32_t nchar = 0;
    real2charf1(cstr, nchar, 2, 10, kNaN);
    EXPECT_EQ(cstr, "    NaN   ");
    EXPECT_EQ(nchar, 7);
    EXPECT_EQ(take_output(),
              kReal2charf1Head +
                  lines({
                      " Cannot get size of real =                            NaN",
                      " set n before =                    4 set nchar =                    7 Watch for NaN or +/-Inf in output ?",
                  }) +
                  kErrorTail);
}

TEST_F(ConversionTest, Real2charf1InfinitiesAreReportedLikeNaN)
{
    // With two decimals the width is 7, which is too narrow for "Infinity", so "Inf" is written.
    // Four decimals give 9, which holds it. When nmax is 6, the width is cut to 6 and the decimals
    // to 0.
    const fixed_case cases[] = {
        {2, 10, kInf, "    Inf   ", 7, "Infinity does not fit (f7.2)"},
        {2, 10, -kInf, "   -Inf   ", 7, "nor does -Infinity"},
        {4, 10, kInf, " Infinity ", 9, "(f9.4) holds it"},
        {2, 6, kInf, "   Inf", 6, "nchar cut to nmax: (f6.0)"},
    };
    for (const auto& c : cases) {
        feed("\n");
        std::string cstr(static_cast<std::size_t>(c.nmax), '#');
        std::int32_t nchar = -1;
        real2charf1(cstr, nchar, c.ndec, c.nmax, c.rval);
        EXPECT_EQ(cstr, c.text) << c.reason;
        EXPECT_EQ(nchar, c.nchar) << c.reason;
        EXPECT_NE(take_output().find(" Cannot get size of real ="), std::string::npos) << c.reason;
    }
}

TEST_F(ConversionTest, Real2charf1BrokenDutiesAreReportedAsInvalidFormats)
{
    // A negative count of decimals, and a text shorter than the field.
    feed("\n");
    std::string cstr(10, '#');
    std::int32_t nchar = 0;
    // A negative count of decimals.
    real2charf1(cstr, nchar, -1, 10, 1.5f);
    EXPECT_EQ(cstr, "X         ");
    // nchar is still set to the width, 10 here, even though the format was refused.
    EXPECT_EQ(nchar, 10);
    EXPECT_EQ(take_output(), kCareafmpnHead + lines({
                                                  " m =         10 n =         -1",
                                                  " fm.n is not a valid format",
                                                  "  ===> fill with X",
                                              }) + kErrorTail);

    feed("\n");
    cstr = "###";
    // 1.5 needs "1.50", four positions, but the text holds three.
    real2charf1(cstr, nchar, 2, 10, 1.5f);
    EXPECT_EQ(cstr, "X  ");
    // nchar keeps the width the value needed, 4.
    EXPECT_EQ(nchar, 4);
    EXPECT_EQ(take_output(), kCareafmpnHead + lines({
                                                  " m =          4 n =          2 length =          3",
                                                  " fm.n is not a valid format",
                                                  "  ===> fill with X",
                                              }) + kErrorTail);
}

// ---------------------------------------------------------------------------
// real2charfe

struct exact_width_case {
    // The exact width to fill; the string is made that long.
    std::int32_t nchar;
    float rval;
    std::string text;  // cstr afterwards; it is nchar long
    const char* reason;
};

TEST_F(ConversionTest, Real2charfeFillsExactlyNchar)
{
    // The fixed form gets nchar - integer digits - 2 decimals, two positions going to the point
    // and a sign or blank. For nchar = 9 that makes 5.0 f9.6, -123.4 f9.4 and 123456 f9.1. 1e6
    // would have no decimal left, so it switches to the exponent form with nchar - 7 decimals
    // (e9.2). So does anything below 1e-5, and so do NaN and both infinities. With width 10, 1e6
    // keeps one decimal. -9.9999 rounds to -10.00, which does not fit f5.2, so it prints asterisks
    // without a report.
    const exact_width_case cases[] = {
        {9, 0.0f, " 0.000000", "zero: (f9.6)"},
        {9, 5.0f, " 5.000000", "(f9.6)"},
        {9, 9.0f, " 9.000000", "9 still has six decimals"},
        {9, 9.5f, " 9.500000", "above 9: one integer digit, (f9.6)"},
        {9, 1.0e-5f, " 0.000010", "1e-5 still in fixed form"},
        {9, 9.99e-6f, " 0.10E-04", "below 1e-5: (e9.2)"},
        {9, -123.4f, "-123.4000", "(f9.4)"},
        {9, 123456.0f, " 123456.0", "six integer digits keep one decimal"},
        {9, 1.0e6f, " 0.10E+07", "no decimal left in fixed form: (e9.2)"},
        {9, -1.0e6f, "-0.10E+07", "the sign fills the field"},
        {9, 1.0e-6f, " 0.10E-05", "(e9.2)"},
        {9, kNaN, "      NaN", "(e9.2)"},
        {9, kInf, " Infinity", "(e9.2)"},
        {9, -kInf, "-Infinity", "(e9.2)"},
        {8, 1.0e6f, " 0.1E+07", "(e8.1)"},
        {10, 1.0e6f, " 1000000.0", "(f10.1)"},
        {5, -9.9999f, "*****", "(f5.2) cannot hold -10.00"},
    };
    for (const auto& c : cases) {
        std::string cstr(static_cast<std::size_t>(c.nchar), '#');
        real2charfe(cstr, c.nchar, c.rval);
        EXPECT_EQ(cstr, c.text) << c.reason;
        EXPECT_EQ(take_output(), "") << c.reason;
    }
}

struct report_case {
    // Binds one routine call and its arguments, so that cases of different routines can share one
    // table.
    std::function<void(std::string&)> call;
    std::string before;
    std::string text;
    std::string transcript;
    const char* reason;
};

TEST_F(ConversionTest, Real2charfeTooNarrowFillsWithNines)
{
    // Three positions fit neither form: the fixed form for 5.0 has no room for a decimal, and the
    // exponent form needs at least eight, as in e8.1. The first nchar positions become '9', and
    // the fourth '#' past nchar is left alone. In the report, zero is shown in fixed form while
    // the other values are in exponent form.
    const report_case cases[] = {
        {[](std::string& s) { real2charfe(s, 3, 5.0f); }, "####", "999#",
         kReal2charfeHead + lines({
                                " Cannot write real =  0.50000E+01",
                                " with only                     3 digits",
                                " ==> NEED LONGER CHARACTER STRING",
                                " ==> fill with 9",
                            }) + kErrorTail,
         "no decimal in three positions"},
        {[](std::string& s) { real2charfe(s, 3, 0.0f); }, "###", "999",
         kReal2charfeHead + lines({
                                " Cannot write real =      0.00000",
                                " with only                     3 digits",
                                " ==> NEED LONGER CHARACTER STRING",
                                " ==> fill with 9",
                            }) + kErrorTail,
         "zero is shown in fixed form"},
        {[](std::string& s) { real2charfe(s, 7, 1.0e-6f); }, "#######", "9999999",
         kReal2charfeHead + lines({
                                " Cannot write real =  0.10000E-05",
                                " with only                     7 digits",
                                " ==> NEED LONGER CHARACTER STRING",
                                " ==> fill with 9",
                            }) + kErrorTail,
         "the exponent form needs eight"},
        {[](std::string& s) { real2charfe(s, 7, 1.0e6f); }, "#######", "9999999",
         kReal2charfeHead + lines({
                                " Cannot write real =  0.10000E+07",
                                " with only                     7 digits",
                                " ==> NEED LONGER CHARACTER STRING",
                                " ==> fill with 9",
                            }) + kErrorTail,
         "neither form fits"},
    };
    for (const auto& c : cases) {
        feed("\n");
        std::string cstr = c.before;
        c.call(cstr);
        EXPECT_EQ(cstr, c.text) << c.reason;
        EXPECT_EQ(take_output(), c.transcript) << c.reason;
    }
}

// ---------------------------------------------------------------------------
// careafmpn, careaempn

TEST_F(ConversionTest, CareaWritesWithTheRunTimeFormat)
{
    // Both routines take the text, the width m, the decimals n and the value, so one table can
    // drive either.
    struct {
        void (*routine)(std::string&, std::int32_t, std::int32_t, float);
        std::int32_t m;
        std::int32_t n;
        float rval;
        std::string text;
        const char* reason;
    } const cases[] = {
        {careafmpn, 5, 2, 3.14159f, " 3.14     ", "(f5.2), the rest blank"},
        {careafmpn, 10, 0, 12.0f, "       12.", "(f10.0)"},
        {careafmpn, 10, 9, 0.5f, ".500000000", "(f10.9): no room for the zero"},
        {careafmpn, 3, 1, 123.0f, "***       ", "too narrow a field"},
        {careaempn, 9, 2, 1234.5f, " 0.12E+04 ", "(e9.2)"},
        {careaempn, 10, 3, -0.000123f, "-0.123E-03", "(e10.3)"},
        {careaempn, 8, 1, -5.0f, "-0.5E+01  ", "(e8.1): the narrowest exponent field"},
    };
    for (const auto& c : cases) {
        std::string cstr(10, '#');
        c.routine(cstr, c.m, c.n, c.rval);
        EXPECT_EQ(cstr, c.text) << c.reason;
        EXPECT_EQ(take_output(), "") << c.reason;
    }
}

TEST_F(ConversionTest, CareaInvalidFormatLeavesTheMarker)
{
    // Formats refused as invalid: f5.5 leaves no room for the point, and m = 100 is above 99. m =
    // 0 is refused, and so is m = 12 when the text is only 10 long. For the exponent form the
    // width must be at least n + 7: e6.0 and e9.3 are too narrow. n must also be at least 1, so
    // e7.0, which does fit the width rule, is still refused. Each refusal writes "X" and blanks
    // the rest.
    const report_case cases[] = {
        {[](std::string& s) { careafmpn(s, 5, 5, 3.14159f); }, std::string(10, '#'), "X         ",
         kCareafmpnHead + lines({
                              " m =          5 n =          5",
                              " fm.n is not a valid format",
                              "  ===> fill with X",
                          }) + kErrorTail,
         "no room for the point"},
        {[](std::string& s) { careafmpn(s, 100, 2, 3.14159f); }, std::string(100, '#'),
         "X" + std::string(99, ' '),
         kCareafmpnHead + lines({
                              " m =        100 n =          2",
                              " fm.n is not a valid format",
                              "  ===> fill with X",
                          }) + kErrorTail,
         "wider than 99"},
        {[](std::string& s) { careafmpn(s, 0, 0, 3.14159f); }, std::string(10, '#'), "X         ",
         kCareafmpnHead + lines({
                              " m =          0 n =          0",
                              " fm.n is not a valid format",
                              "  ===> fill with X",
                          }) + kErrorTail,
         "no width"},
        {[](std::string& s) { careafmpn(s, 12, 2, 3.14159f); }, std::string(10, '#'), "X         ",
         kCareafmpnHead + lines({
                              " m =         12 n =          2 length =         10",
                              " fm.n is not a valid format",
                              "  ===> fill with X",
                          }) + kErrorTail,
         "a text shorter than the field"},
        {[](std::string& s) { careaempn(s, 6, 0, 1234.5f); }, std::string(10, '#'), "X         ",
         kCareaempnHead + lines({
                              " m =          6 n =          0",
                              " em.n is not a valid format",
                              "  ===> fill with X",
                          }) + kErrorTail,
         "the exponent form needs seven"},
        {[](std::string& s) { careaempn(s, 9, 3, 1234.5f); }, std::string(10, '#'), "X         ",
         kCareaempnHead + lines({
                              " m =          9 n =          3",
                              " em.n is not a valid format",
                              "  ===> fill with X",
                          }) + kErrorTail,
         "n + 7 positions"},
        {[](std::string& s) { careaempn(s, 9, -1, 1234.5f); }, std::string(10, '#'), "X         ",
         kCareaempnHead + lines({
                              " m =          9 n =         -1",
                              " em.n is not a valid format",
                              "  ===> fill with X",
                          }) + kErrorTail,
         "negative decimals"},
        {[](std::string& s) { careaempn(s, 7, 0, 5.0f); }, std::string(10, '#'), "X         ",
         kCareaempnHead + lines({
                              " m =          7 n =          0",
                              " em.n is not a valid format",
                              "  ===> fill with X",
                          }) + kErrorTail,
         "an exponent form without digits"},
    };
    for (const auto& c : cases) {
        feed("\n");
        // Each case starts from its own '#'-filled text, so the blanking of every position can be
        // checked.
        std::string cstr = c.before;
        c.call(cstr);
        EXPECT_EQ(cstr, c.text) << c.reason;
        EXPECT_EQ(take_output(), c.transcript) << c.reason;
    }
}

}  // namespace
