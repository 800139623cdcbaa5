/*
 * Tests the column-major product, matrix-vector and 2x2 inversion routines. It checks results for
 * several shapes and the order of summation, skipped writes for empty shapes, and outputs that
 * overwrite inputs on both the stack and the heap path. It also checks exact inverses and the
 * singular report, where the RESUME answer decides whether the run ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "math/matrices.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

// Matrices below are written column by column, as they are stored.

TEST(Mnpxmpq, ProductsOfEveryShape)
{
    struct row {
        const char* reason;
        std::int32_t n, p, q;
        std::vector<float> b, c, expected;
    };
    // Stored column by column, element (1,1) of the first product is 1*5 + 2*7 = 19 and element
    // (2,1) is 3*5 + 4*7 = 43.
    const row rows[] = {
        {"2x2: rows (1,2),(3,4) times rows (5,6),(7,8)", 2, 2, 2, {1, 3, 2, 4}, {5, 7, 6, 8}, {19, 43, 22, 50}},
        {"2x3 times 3x1: row sums", 2, 3, 1, {1, 4, 2, 5, 3, 6}, {1, 1, 1}, {6, 15}},
        {"1x2 times 2x3", 1, 2, 3, {2, 3}, {1, 0, 0, 1, 1, 1}, {2, 3, 5}},
        // k ascending, each step rounded: 1e8 + 1 is 1e8 in single precision.
        {"sums in ascending k", 1, 3, 1, {1e8f, 1, -1e8f}, {1, 1, 1}, {0}},
        {"p = 0: all zeros", 2, 0, 2, {}, {}, {0, 0, 0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        // Prefilling with -1 shows any element left unwritten; with p = 0 the empty factors are
        // never read and each sum stays 0.
        std::vector<float> a(r.expected.size(), -1.0f);
        mnpxmpq(a.data(), r.b.data(), r.c.data(), r.n, r.p, r.q);
        EXPECT_EQ(a, r.expected);
    }
}

TEST(Mnpxmpq, NoRowsOrNoColumnsWriteNothing)
{
    const float b[4] = {1, 2, 3, 4};
    float a[4] = {-1, -1, -1, -1};
    mnpxmpq(a, b, b, 0, 2, 2);
    mnpxmpq(a, b, b, 2, 2, 0);
    // A negative row count is treated as 0 and returns before any write.
    mnpxmpq(a, b, b, -1, 2, 2);
    EXPECT_EQ(std::vector<float>(a, a + 4), std::vector<float>(4, -1.0f));
}

TEST(Mnpxmpq, TheProductMayOverwriteEitherFactor)
{
    const std::vector<float> b = {1, 3, 2, 4};
    const std::vector<float> c = {5, 7, 6, 8};
    const std::vector<float> product = {19, 43, 22, 50};

    // Either factor may alias the result because the product is formed in scratch and copied out
    // afterwards.
    std::vector<float> over_b = b;
    mnpxmpq(over_b.data(), over_b.data(), c.data(), 2, 2, 2);
    EXPECT_EQ(over_b, product);

    std::vector<float> over_c = c;
    mnpxmpq(over_c.data(), b.data(), over_c.data(), 2, 2, 2);
    EXPECT_EQ(over_c, product);

    // A shape too large for the routine's stack room, squared in place.
    std::vector<float> m(25);
    std::vector<float> squared(25);
    // Entries run from -3 to 3, so every 5x5 product is a small integer, exact in single
    // precision, and bitwise equality is fair.
    for (int k = 0; k < 25; ++k) m[k] = static_cast<float>(k % 7) - 3.0f;
    // 25 elements exceed the 16 floats of local room, so this exercises the heap scratch; the
    // square into a separate array is the reference.
    mnpxmpq(squared.data(), m.data(), m.data(), 5, 5, 5);
    mnpxmpq(m.data(), m.data(), m.data(), 5, 5, 5);
    EXPECT_EQ(m, squared);
}

TEST(Mnpxvp, MatrixTimesVector)
{
    struct row {
        const char* reason;
        std::int32_t n, p;
        std::vector<float> a, v, expected;
    };
    // The 3x2 case stores rows (1,4), (2,5), (3,6); times (1, -1), each row gives -3.
    const row rows[] = {
        {"2x2", 2, 2, {1, 3, 2, 4}, {1, 1}, {3, 7}},
        {"3x2", 3, 2, {1, 2, 3, 4, 5, 6}, {1, -1}, {-3, -3, -3}},
        {"sums in ascending k", 1, 3, {1e8f, 1, -1e8f}, {1, 1, 1}, {0}},
        {"p = 0: all zeros", 2, 0, {}, {}, {0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        std::vector<float> w(r.expected.size(), -1.0f);
        mnpxvp(w.data(), r.a.data(), r.v.data(), r.n, r.p);
        EXPECT_EQ(w, r.expected);
    }

    float untouched = -1.0f;
    const float a[1] = {2};
    // n = 0 returns before writing even though p is 1.
    mnpxvp(&untouched, a, a, 0, 1);
    EXPECT_EQ(untouched, -1.0f);
}

TEST(Mnpxvp, TheResultMayOverwriteTheVector)
{
    const std::array<float, 4> a = {1, 3, 2, 4};
    std::array<float, 2> v = {5, 6};
    // Rows (1,2),(3,4) times (5,6) give 17 and 39; both sums read v before it is overwritten.
    mnpxvp(v.data(), a.data(), v.data(), 2, 2);
    EXPECT_EQ(v, (std::array<float, 2>{17, 39}));
}

TEST(M22invert, InvertsExactly)
{
    struct row {
        const char* reason;
        std::array<float, 4> b, binv;
    };
    // The determinants here are 8, -2 and 64, powers of two up to sign, so every division is
    // exact. For example, rows (1,2),(3,4) have det 4 - 6 = -2, and the adjugate {4, -3, -2, 1}
    // divided by -2 gives the expected inverse.
    const row rows[] = {
        {"diagonal", {2, 0, 0, 4}, {0.5f, 0, 0, 0.25f}},
        {"rows (1,2),(3,4) give rows (-2,1),(1.5,-0.5)", {1, 3, 2, 4}, {-2, 1.5f, 1, -0.5f}},
        {"a user-to-cm map of 8 cm per unit", {8, 0, 0, 8}, {0.125f, 0, 0, 0.125f}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        std::array<float, 4> binv{};
        m22invert(binv.data(), r.b.data());
        EXPECT_EQ(binv, r.binv);

        std::array<float, 4> in_place = r.b;
        // Inverting in place checks that b is read whole before binv is written.
        m22invert(in_place.data(), in_place.data());
        EXPECT_EQ(in_place, r.binv);
    }
}

class M22invertSingularTest : public ConsoleTest {};

// Up to the answer to the RESUME question.
const std::string singular_report = transcript::error_head("  m22invert  ") +
                                    lines({
                                        " det(B) =       0.000E+00",
                                        " b(1,1) =        1.00     b(1,2) =        2.00    ",
                                        " b(2,1) =        2.00     b(2,2) =        4.00    ",
                                        " => Cannot Invert B",
                                        " RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED",
                                    });

// Rows (1,2),(2,4): the determinant is exactly 0.
TEST_F(M22invertSingularTest, ResumingLeavesTheOutputAsItWas)
{
    const std::array<float, 4> b = {1, 2, 2, 4};
    std::array<float, 4> binv = {9, 9, 9, 9};
    // An empty line takes the RESUME prompt's default answer, Yes, so the call returns and the run
    // goes on.
    feed(lines({""}));
    EXPECT_EQ(ending_of([&] { m22invert(binv.data(), b.data()); }), std::nullopt);
    EXPECT_EQ(take_output(),
              singular_report + transcript::yes_no("RESUME", "Yes", "Yes") + lines({" RESUMING EXECUTION"}));
    // On resuming, m22invert returns without touching binv.
    EXPECT_EQ(binv, (std::array<float, 4>{9, 9, 9, 9}));
}

TEST_F(M22invertSingularTest, DecliningToResumeStopsTheRun)
{
    const std::array<float, 4> b = {1, 2, 2, 4};
    std::array<float, 4> binv{};
    feed(lines({"n"}));
    // Answering n ends the run from inside the call rather than returning to the caller.
    EXPECT_EQ(ending_of([&] { m22invert(binv.data(), b.data()); }), 0);
    EXPECT_EQ(take_output(), singular_report + transcript::yes_no("RESUME", "Yes", "No ") +
                                 lines({" EXECUTION STOPPED BY USER", " AFTER RECOVERABLE ERROR"}) +
                                 transcript::kStarRule);
}

// Every determinant without a usable inverse is refused like a zero one.
TEST_F(M22invertSingularTest, DeterminantsWithoutAUsableInverseAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct row {
        std::array<float, 4> b;
        const char* det_text;
        const char* reason;
    };
    // The last row has a normal determinant, 1e-37, and is refused only because 1e3 / 1e-37
    // overflows to infinity. The first row's determinant is -0, since -0 minus +0 is -0.
    const row rows[] = {
        {{1, 1, 0, -0.0f}, "     -0.000E+00", "(-0 x 1) - (0 x 1) = -0"},
        {{1e-20f, 0, 0, 1e-20f}, "      0.100E-39", "subnormal: 1e-40, whose inverse overflows"},
        {{nan, 0, 0, 1}, "            NaN", "not a number"},
        {{inf, 0, 0, 1}, "       Infinity", "infinite"},
        {{1e3f, 0, 0, 1e-40f}, "      0.100E-36", "normal, but 1e3 / 1e-37 overflows"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        std::array<float, 4> binv = {9, 9, 9, 9};
        feed(lines({""}));
        EXPECT_EQ(ending_of([&] { m22invert(binv.data(), r.b.data()); }), std::nullopt);
        const std::string out = take_output();
        EXPECT_NE(out.find(std::string(" det(B) = ") + r.det_text + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find(" => Cannot Invert B\n"), std::string::npos);
        // Every refusal leaves binv as it was.
        EXPECT_EQ(binv, (std::array<float, 4>{9, 9, 9, 9}));
    }
}

}  // namespace
