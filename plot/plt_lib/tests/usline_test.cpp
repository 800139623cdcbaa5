/*
 * Tests usline, which maps a user-unit polyline to device points and draws it, and buffer2, which
 * copies a window of a polyline into a fixed-size buffer. The chunking test sets a linear
 * user-to-centimetre map with sus2cm1. It then checks how many deline calls reach the device,
 * which points each one carries, and that the caller's arrays are left unchanged. The remaining
 * tests check buffer2's copy count and advanced start index, and its error block for a start
 * outside the polyline, including what usline does with no points.
 */
#include "plot/plt_lib/usline.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plot/plt_lib/tests/plot_fixture.h"

namespace {

using UslineTest = PlotTest;

// Polyline point i (1-based) of the test lines, in user units, and where it
// lands with the map xcm = 2 xu + 1, ycm = 3 yu + 2 at 28.35 points per cm.
float user_x(std::int32_t i) { return 0.01f * static_cast<float>(i); }
float user_y(std::int32_t i) { return -0.005f * static_cast<float>(i); }
// At i = 1: xu = 0.01, so xcm = 1.02 and device x = 28.917; yu = -0.005, so ycm = 1.985 and device
// y = 56.27475.
float device_x(std::int32_t i) { return 28.35f * (2.0f * user_x(i) + 1.0f); }
float device_y(std::int32_t i) { return 28.35f * (3.0f * user_y(i) + 2.0f); }

struct chunking_case {
    std::int32_t n;
    std::vector<std::pair<std::int32_t, std::int32_t>> chunks;  // first and last point of each deline
};

// Chunks hold at most 501 points, and each starts on the previous chunk's last point, so the drawn
// line has no gap and each chunk after the first adds 500 new points. For example, 1002 points
// give 1-501, 501-1001 and 1001-1002.
TEST_F(UslineTest, ChunksOf501PointsShareTheirEnds)
{
    const std::vector<chunking_case> cases = {
        {1, {{1, 1}}},
        {2, {{1, 2}}},
        {501, {{1, 501}}},
        {502, {{1, 501}, {501, 502}}},
        {1000, {{1, 501}, {501, 1000}}},
        {1001, {{1, 501}, {501, 1001}}},
        {1002, {{1, 501}, {501, 1001}, {1001, 1002}}},
    };
    open_plot_quietly();
    float xcm0 = 1.0f, ycm0 = 2.0f, xx = 2.0f, xy = 0.0f, yx = 0.0f, yy = 3.0f;
    // Mode 1 installs the map xcm = 1 + 2 xu, ycm = 2 + 3 yu that device_x and device_y assume.
    sus2cm1(xcm0, ycm0, xx, xy, yx, yy, 1);
    for (const chunking_case& c : cases) {
        SCOPED_TRACE(c.n);
        recording::clear_device_log();
        std::vector<float> x(c.n), y(c.n);
        for (std::int32_t i = 1; i <= c.n; ++i) {
            x[i - 1] = user_x(i);
            y[i - 1] = user_y(i);
        }
        const std::vector<float> x_before = x, y_before = y;

        usline(x.data(), y.data(), c.n);

        ASSERT_EQ(operations(), std::vector<std::string>(c.chunks.size(), "deline"));
        for (std::size_t k = 0; k < c.chunks.size(); ++k) {
            const auto [first, last] = c.chunks[k];
            std::vector<float> xde, yde;
            for (std::int32_t i = first; i <= last; ++i) {
                xde.push_back(device_x(i));
                yde.push_back(device_y(i));
            }
            expect_points(call(k), xde, yde);
        }
        EXPECT_EQ(x, x_before) << "the caller's points reach the device only through the plot buffer";
        EXPECT_EQ(y, y_before);
        const auto last = c.chunks.back().second;
        // The device buffer still holds the last chunk from its start. For n = 1002 that chunk is
        // 1001-1002, so index 1 holds point 1002.
        EXPECT_NEAR(pltbuff1.xdevbuff[last - c.chunks.back().first], device_x(last), 1e-3);
    }
    EXPECT_EQ(take_output(), "");
}

const std::string kBuffer2Head = transcript::error_head("buffer2      ");

// With zero points, buffer2 reports start 1 past nx = 0 and nothing is drawn. The first call reads
// the fed newline; with no input left, the second call ends the run with status 255.
TEST_F(UslineTest, NoPointsDrawNothingAfterTheErrorBlock)
{
    open_plot_quietly();
    feed("\n");
    float x = 0.0f, y = 0.0f;

    usline(&x, &y, 0);

    EXPECT_TRUE(recording::device_log().empty());
    EXPECT_EQ(take_output(), kBuffer2Head + lines({" is =      1 > nx =      0", " attempt to read past array"}) +
                                 transcript::kErrorTail);

    feed("");
    EXPECT_EQ(ending_of([&] { usline(&x, &y, 0); }), 255);
}

struct buffer2_case {
    std::int32_t is, nb, nx;
    std::int32_t nout, is_after;  // the first nout points from point is are copied
};

// nout is the smaller of nb and the points left from is, which is nx - is + 1, and is ends at is +
// nout - 1. For example, from 1001 of 1200 only 200 points remain, so is ends at 1200. Buffer
// slots past nout keep their -7.
TEST_F(UslineTest, Buffer2CopiesFromIsAndEndsOnTheLastPointCopied)
{
    const std::vector<buffer2_case> cases = {
        {1, 501, 1200, 501, 501},  {501, 501, 1200, 501, 1001}, {1001, 501, 1200, 200, 1200},
        {1, 501, 501, 501, 501},   {1, 501, 1, 1, 1},           {1200, 501, 1200, 1, 1200},
        {3, 2, 10, 2, 4},
    };
    std::vector<float> x(1200), y(1200);
    for (std::int32_t i = 0; i < 1200; ++i) {
        x[i] = static_cast<float>(i + 1);
        y[i] = -static_cast<float>(i + 1);
    }
    for (const buffer2_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "is " << c.is << " nb " << c.nb << " nx " << c.nx);
        std::vector<float> xb(c.nb, -7.0f), yb(c.nb, -7.0f);
        std::int32_t nout = -1, is = c.is;

        buffer2(xb.data(), yb.data(), c.nb, nout, x.data(), y.data(), c.nx, is);

        EXPECT_EQ(nout, c.nout);
        EXPECT_EQ(is, c.is_after);
        for (std::int32_t k = 0; k < c.nb; ++k) {
            // x holds i + 1 at index i and y its negative, so slot k must hold point is + k.
            const float want = k < c.nout ? static_cast<float>(c.is + k) : -7.0f;
            EXPECT_EQ(xb[k], want);
            EXPECT_EQ(yb[k], k < c.nout ? -want : -7.0f);
        }
    }
    EXPECT_EQ(take_output(), "");
}

// A start beyond the end, or before the first point, copies nothing and
// changes nothing.
TEST_F(UslineTest, Buffer2RefusesAStartOutsideThePolyline)
{
    // Both starts print the same form of message, and each case feeds the newline its error block
    // reads.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {5, " is =      5 > nx =      4"},
        {0, " is =      0 > nx =      4"},
    };
    for (const auto& [start, line] : cases) {
        SCOPED_TRACE(start);
        feed("\n");
        float x[4] = {1, 2, 3, 4}, y[4] = {1, 2, 3, 4};
        float xb[3] = {9, 9, 9}, yb[3] = {9, 9, 9};
        std::int32_t nout = 42, is = start;

        buffer2(xb, yb, 3, nout, x, y, 4, is);

        // nout, is and the buffer keep the values they had before the call.
        EXPECT_EQ(nout, 42);
        EXPECT_EQ(is, start);
        EXPECT_EQ(xb[0], 9.0f);
        EXPECT_EQ(take_output(),
                  kBuffer2Head + lines({line, " attempt to read past array"}) + transcript::kErrorTail);
    }
}

}  // namespace
