// Drawing in the plot window, read back pixel by pixel from an X server of
// the test's own. The screen is 1440 by 900 pixels and the page setup 100%
// portrait without antialiasing, so the window content is 744 by 812 pixels
// and one centimetre of the page is 35.43307 pixels from its bottom-left
// corner.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "anglerad_inc.h"
#include "gral/text.h"
#include "math/angles.h"
#include "plot/device.h"
#include "plot/geofigplotlib/uscircle.h"
#include "plot/int_qtz/tests/window_fixture.h"
#include "plot/int_qtz/tests/xvfb_server.h"
#include "plot/plt_lib/maps.h"
#include "plot/plt_lib/plot_attributes.h"
#include "plot/plt_lib/plotlife.h"
#include "plot/plt_lib/subplots.h"
#include "plot/plt_lib/usline.h"
#include "plot/plt_lib/ussymbol.h"
#include "plotbuff_inc.h"

namespace {

constexpr float kPixelsPerCm = 35.43307f;
constexpr int kContentHeight = 812;

// The pixel holding a page point (cm): its column, and its row from the top.
int column_of(float xcm) { return static_cast<int>(std::floor(xcm * kPixelsPerCm)); }
int row_of(float ycm) { return static_cast<int>(std::floor(static_cast<float>(kContentHeight) - ycm * kPixelsPerCm)); }

class WindowDrawingTest : public WindowDeviceTest {
protected:
    static void SetUpTestSuite() { server_ = new xvfb_server(1440, 900); }
    // The device's display connection stays open to the end, as in a run,
    // so that cairo's record of it stays whole; no window is open when the
    // server stops, and nothing draws afterwards.
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }

    // The plot opened by the plot library, with its defaults, and subplot 1
    // mapping the unit circle onto a circle of 3 cm around (10.5, 12) cm.
    void SetUp() override
    {
        END_TEST_UNLESS_STARTED(*server_);
        probe_ = open_probe();
        ASSERT_NE(probe_, nullptr);
        pltcharblk = pltcharblk_record{};
        pltbuff1 = pltbuff1_record{};
        trigoset();
        splotattributes(5);
        std::int32_t first = 1;
        ssubplot(first, 1);
        float x0 = 10.5f, y0 = 12.0f, xx = 3.0f, xy = 0.0f, yx = 0.0f, yy = 3.0f;
        sus2cm1(x0, y0, xx, xy, yx, yy, 1);
        write_file(std::string(qzdevice_settings), " 3 0\n   \n");
        feed("\n\n");
        std::string name = blank_padded("quarnel_plot.ps", 50);
        plinit(name, 2);
        take_output();
        ASSERT_NE(view.cgcontext, nullptr);
        ASSERT_FLOAT_EQ(plt1blk.cmtodelen, kPixelsPerCm);
    }

    ~WindowDrawingTest() override
    {
        finish_plot_at_run_end_if_open();
        close_probe(probe_);
    }

    window_pixels pixels() const { return window_pixels(probe_, view.winport); }

    // Every dark pixel of the window.
    static int dark_count(const window_pixels& p)
    {
        int count = 0;
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x) count += p.dark(x, y) ? 1 : 0;
        }
        return count;
    }

    // The dark pixels of the window once there are as many as expected, or
    // as many as there are after a minute: a drawing not given back still
    // fails, one given back late on a loaded machine passes.
    int dark_count_once(int expected) const
    {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int count = dark_count(pixels());
        while (count != expected && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            count = dark_count(pixels());
        }
        return count;
    }

    // The bytes that the threads of this process other than the calling one
    // have written: those of the window's repaint thread, which sends the
    // server its copies (the test's own requests go from the calling
    // thread).
    static long long bytes_sent_by_other_threads()
    {
        long long total = 0;
        const std::string self = std::to_string(gettid());
        std::error_code ignored;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
            if (task.path().filename() == self) continue;
            std::ifstream io(task.path() / "io");
            std::string key;
            long long value = 0;
            while (io >> key >> value) {
                if (key == "wchar:") total += value;
            }
        }
        return total;
    }

    static void set_colour(std::int32_t index, float red, float green, float blue)
    {
        plt2blk.red[index] = red;
        plt2blk.green[index] = green;
        plt2blk.blue[index] = blue;
    }

    static constexpr const char* qzdevice_settings = "wenda1_ini_u.txt";
    static inline xvfb_server* server_ = nullptr;
    Display* probe_ = nullptr;
};

// The user point (x, y) of subplot 1 on the page, in cm.
float page_x(float x) { return 10.5f + 3.0f * x; }
float page_y(float y) { return 12.0f + 3.0f * y; }

TEST_F(WindowDrawingTest, CircleAPlaneAndAFilledSymbolLieWhereTheMapPutsThem)
{
    const window_pixels blank = pixels();
    ASSERT_EQ(blank.width(), 744);
    ASSERT_EQ(blank.height(), 812);
    EXPECT_EQ(dark_count(blank), 0) << "a new window is white";

    // The primitive circle.
    uscircle(0.0f, 0.0f, 1.0f, 360);
    // A plane striking along x and dipping 45 degrees, in the equal-angle
    // net: the arc of radius sqrt 2 about (0, -1), from (1, 0) through
    // (0, sqrt 2 - 1) to (-1, 0).
    usacircle(0.0f, -1.0f, 1.4142135f, anglerad.rad45, anglerad.rad135, 360);
    // A filled square of 1 cm across its corners on the point (0.5, -0.5).
    plt2blk.symboltype = -40;
    plt2blk.symbolsize = 1.0f;
    plt2blk.fillstyle = 1;
    set_colour(2, 100.0f, 0.0f, 0.0f);
    plt2blk.fillcolor = 2;
    const float xs = 0.5f, ys = -0.5f;
    ussymbol(&xs, &ys, 1);

    const window_pixels p = pixels();
    const struct {
        const char* what;
        float x, y;  // user units of subplot 1
    } on_lines[] = {
        {"circle east", 1.0f, 0.0f},           {"circle north", 0.0f, 1.0f},
        {"circle west", -1.0f, 0.0f},          {"circle south", 0.0f, -1.0f},
        {"circle at 30 degrees", 0.8660254f, 0.5f},
        {"plane at its middle", 0.0f, 0.41421357f}, {"plane at 60 degrees", -0.70710677f, 0.2247449f},
    };
    for (const auto& point : on_lines) {
        EXPECT_TRUE(p.dark_near(column_of(page_x(point.x)), row_of(page_y(point.y)))) << point.what;
    }
    for (const auto& [what, x, y] : {std::tuple{"centre", 0.0f, 0.0f}, std::tuple{"inside, above the plane", 0.0f, 0.7f},
                                     std::tuple{"outside the circle", 1.2f, 0.0f}}) {
        EXPECT_EQ(p.at(column_of(page_x(x)), row_of(page_y(y))), 0xffffffu) << what;
    }
    // The square's centre and a point well inside it are red; its outline
    // is drawn in the line colour (black by default).
    const int cx = column_of(page_x(xs));
    const int cy = row_of(page_y(ys));
    EXPECT_EQ(p.at(cx, cy), 0xff0000u);
    EXPECT_EQ(p.at(cx + 8, cy - 8), 0xff0000u);
    EXPECT_TRUE(p.dark_near(cx + 12, cy)) << "outline, 0.5 cm / sqrt 2 right of the centre";
    EXPECT_EQ(p.at(cx + 16, cy), 0xffffffu);
}

TEST_F(WindowDrawingTest, ANewPageClearsToWhite)
{
    uscircle(0.0f, 0.0f, 1.0f, 360);
    ASSERT_GT(dark_count(pixels()), 500);
    intnewpage();
    take_output();
    EXPECT_EQ(dark_count(pixels()), 0);
    // Drawing goes on on the fresh page.
    uscircle(0.0f, 0.0f, 0.5f, 360);
    const window_pixels p = pixels();
    EXPECT_TRUE(p.dark_near(column_of(page_x(0.5f)), row_of(page_y(0.0f))));
    EXPECT_FALSE(p.dark_near(column_of(page_x(1.0f)), row_of(page_y(0.0f))));
}

TEST_F(WindowDrawingTest, ANewPageAfterAnotherClientResizedTheWindowClearsTheWholePage)
{
    const struct {
        const char* how;
        int width;
        int height;
    } cases[] = {{"as opened", 744, 812}, {"made smaller", 300, 400}, {"made larger", 900, 880}};
    int as_opened = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        uscircle(0.0f, 0.0f, 1.0f, 360);
        resize_window(probe_, view.winport, c.width, c.height);
        intnewpage();
        take_output();
        resize_window(probe_, view.winport, 744, 812);
        uscircle(0.0f, 0.0f, 0.5f, 360);
        const window_pixels p = pixels();
        EXPECT_FALSE(p.dark_near(column_of(page_x(1.0f)), row_of(page_y(0.0f)))) << "the old page is gone";
        EXPECT_FALSE(p.dark_near(column_of(page_x(0.0f)), row_of(page_y(1.0f))));
        if (as_opened < 0) as_opened = dark_count(p);
        EXPECT_EQ(dark_count(p), as_opened) << "the same page as without a resize";
    }
}

TEST_F(WindowDrawingTest, BlackAndWhiteDrawsLinesAndTextsBlackAndFillsGrey)
{
    // After a new page the context's own fill colour is the white of the page.
    intnewpage();
    take_output();
    plt2blk.colornb = 1;
    plt2blk.colorplot = false;
    set_colour(1, 100.0f, 100.0f, 100.0f);  // what a colour plot would draw in: white
    plt2blk.linecolor = 1;
    plt2blk.fillcolor = 1;
    plt2blk.textcolor = 1;
    plt2blk.symboltype = -40;
    plt2blk.symbolsize = 1.0f;
    plt2blk.fillstyle = 1;
    const float xs = 0.0f, ys = 0.0f;
    ussymbol(&xs, &ys, 1);
    float x[] = {100.0f, 300.0f};
    float y[] = {700.5f, 700.5f};
    deline(x, y, 2);
    plt2blk.textalign = 1;
    detext2(100.0f, 600.0f, "HHHH");

    const window_pixels p = pixels();
    const int cx = column_of(page_x(0.0f));
    const int cy = row_of(page_y(0.0f));
    const std::uint32_t centre = p.at(cx, cy);
    EXPECT_NEAR(static_cast<int>((centre >> 16) & 0xff), 0x80, 2) << std::hex << centre;
    EXPECT_EQ(centre & 0xff, (centre >> 16) & 0xff) << "grey";
    EXPECT_EQ(p.at(cx + 12, cy), 0x000000u) << "outline";
    EXPECT_EQ(p.at(200, kContentHeight - 701), 0x000000u) << "line";
    int text_pixels = 0;
    for (int row = kContentHeight - 615; row < kContentHeight - 600; ++row) {
        for (int col = 100; col < 160; ++col) text_pixels += p.at(col, row) == 0 ? 1 : 0;
    }
    EXPECT_GT(text_pixels, 40) << "the text is black";
}

TEST_F(WindowDrawingTest, LinesAreDrawnInTheirWidthAndColourAtLeastOnePixelWide)
{
    set_colour(3, 0.0f, 0.0f, 100.0f);
    plt2blk.linecolor = 3;
    const struct {
        float width;
        int lowest;
        int highest;
    } cases[] = {{0.5f, 1, 1}, {1.0f, 1, 1}, {6.0f, 6, 6}, {9.4f, 9, 10}};
    float y_level = 100.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        intslinewidth(c.width);
        float x[] = {50.0f, 250.0f};
        float y[] = {y_level, y_level};
        deline(x, y, 2);
        const window_pixels p = pixels();
        int covered = 0;
        for (int row = kContentHeight - static_cast<int>(y_level) - 20; row < kContentHeight - y_level + 20; ++row) {
            if (p.at(150, row) == 0x0000ffu) ++covered;
        }
        EXPECT_GE(covered, c.lowest);
        EXPECT_LE(covered, c.highest);
        y_level += 60.0f;
    }
}

TEST_F(WindowDrawingTest, AColourIndexOutsideTheTableEndsTheRun)
{
    float x[] = {50.0f, 250.0f, 150.0f};
    float y[] = {100.0f, 100.0f, 200.0f};
    const struct {
        std::int32_t* index;
        std::int32_t value;
        std::function<void()> draw;
    } cases[] = {
        {&plt2blk.linecolor, 19, [&] { deline(x, y, 2); }},
        {&plt2blk.fillcolor, -1, [&] { depolygon(x, y, 3); }},
        {&plt2blk.textcolor, 25, [] { detext2(100.0f, 100.0f, "N"); }},
    };
    plt2blk.colorplot = true;
    plt2blk.fillstyle = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::int32_t kept = *c.index;
        *c.index = c.value;
        EXPECT_EQ(ending_of(c.draw), 255);
        EXPECT_EQ(take_output(), " ===> colour index" + std::string(12 - std::to_string(c.value).size(), ' ') +
                                     std::to_string(c.value) +
                                     " outside the colour table 0 to 18: STOPPING EXECUTION\n");
        *c.index = kept;
    }
}

// The ink of a text in one row band: its leftmost and rightmost columns.
struct ink {
    int left = 100000;
    int right = -1;
    int top = 100000;
    int bottom = -1;
};

ink ink_of(const window_pixels& p)
{
    ink found;
    for (int row = 0; row < p.height(); ++row) {
        for (int col = 0; col < p.width(); ++col) {
            if (!p.dark(col, row)) continue;
            found.left = std::min(found.left, col);
            found.right = std::max(found.right, col);
            found.top = std::min(found.top, row);
            found.bottom = std::max(found.bottom, row);
        }
    }
    return found;
}

TEST_F(WindowDrawingTest, TextsArePlacedByTheirJustification)
{
    // Text height 0.5 cm: 17.7 pixels for the placement, a font of 14.17
    // pixels whose capitals stand about 10 pixels tall.
    plt2blk.textsize = 0.5f;
    intstextsize(0.5f);
    intstextfont(13);
    const float x = 372.0f;
    const float y = 400.0f;
    const int baseline_row = kContentHeight - 400;
    const struct {
        std::int32_t align;
        std::string text;
        bool left_at_point;   // else the right end is at the point
        bool centred;
        float lowered;        // pixels below the point
    } cases[] = {
        {-1, "  HH  ", true, false, 0.0f}, {1, "HH", true, false, 0.0f},   {3, "HHHH", false, false, 0.0f},
        {2, "HHHH", false, true, 0.0f},    {11, "HHHH", false, false, 17.716535f}, {6, "HHHH", false, true, 8.858268f},
        {-9, " H ", true, false, 17.716535f},
        // 200 bytes, the last two an e acute: cut to 199 they would leave its
        // first byte, drawn as a letter of its own after the H.
        {3, std::string(197, ' ') + "H\xc3\xa9", false, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        intnewpage();
        take_output();
        plt2blk.textalign = c.align;
        detext2(x, y, c.text);
        const ink i = ink_of(pixels());
        ASSERT_GE(i.right, 0) << "something drawn";
        const int base = baseline_row + static_cast<int>(std::lround(c.lowered));
        EXPECT_NEAR(i.bottom, base - 1, 1) << "capitals sit on the baseline";
        EXPECT_NEAR(i.bottom - i.top + 1, 10, 2) << "capital height of a 14.17 pixel font";
        if (c.left_at_point) {
            EXPECT_NEAR(i.left, static_cast<int>(x), 3) << "left end at the point";
        } else if (c.centred) {
            EXPECT_NEAR((i.left + i.right + 1) / 2, static_cast<int>(x), 3) << "centred on the point";
        } else {
            EXPECT_NEAR(i.right + 1, static_cast<int>(x), 3) << "right end at the point";
        }
    }
}

TEST_F(WindowDrawingTest, ACoveredWindowGetsItsDrawingBack)
{
    uscircle(0.0f, 0.0f, 1.0f, 360);
    const int before = dark_count(pixels());
    ASSERT_GT(before, 500);
    // Uncovering the window clears it to its background and asks for the
    // drawing again, which the device answers from its backing pixmap.
    expose_whole(probe_, view.winport);
    EXPECT_EQ(dark_count_once(before), before);
}

TEST_F(WindowDrawingTest, ABurstOfExposesGivesTheDrawingBackAndHoldsUpNoClosing)
{
    using clock = std::chrono::steady_clock;
    constexpr int kBurst = 200000;
    uscircle(0.0f, 0.0f, 1.0f, 360);
    const int drawn = dark_count(pixels());
    ASSERT_GT(drawn, 500);
    // A burst of exposes of the left half of the window (the circle crosses
    // its middle), then the window cleared and exposed whole: only the
    // expose that comes last, after the whole burst was read, gives the
    // right half back. On a loaded machine, in a sanitized build, reading
    // the burst takes seconds.
    const long long sent_before = bytes_sent_by_other_threads();
    send_exposes(probe_, view.winport, kBurst, 372);
    expose_whole(probe_, view.winport);
    EXPECT_EQ(dark_count_once(drawn), drawn);
    // The burst was answered by a few copies, each a request of 28 bytes, not
    // by one copy for each expose, which kept the server copying the window
    // for half a minute and more; at least one copy was seen going out.
    const long long sent = bytes_sent_by_other_threads() - sent_before;
    EXPECT_GE(sent, 28);
    EXPECT_LT(sent, 28LL * kBurst / 100) << sent / 28 << " copies or more";

    // Answered one copy each, such a burst held the closing for half a
    // minute; the repaint thread sees the stop request between two events.
    send_exposes(probe_, view.winport, kBurst);
    const clock::time_point closing = clock::now();
    finish_plot_at_run_end();
    EXPECT_LT(clock::now() - closing, std::chrono::seconds(10));
}

}  // namespace
