#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

// Xlib's own names stay out of the tests (its macros clash with GoogleTest's).
typedef struct _XDisplay Display;
struct _XImage;

// An X server of the test's own: Xvfb on a display number it picks itself
// (-displayfd), with one screen of a known size, stopped by its process id.
// DISPLAY names it while it runs.
class xvfb_server {
public:
    xvfb_server(int width, int height);
    ~xvfb_server();
    xvfb_server(const xvfb_server&) = delete;
    xvfb_server& operator=(const xvfb_server&) = delete;

    // Empty when the server could not start (Xvfb missing or failing).
    const std::string& display_name() const { return display_; }
    // Why it did not start.
    const std::string& failure() const { return failure_; }
    // Sends the server a signal: SIGKILL ends it as a crash would, SIGSTOP
    // leaves its clients without answers. A stopped server is continued
    // before it is ended.
    void signal(int signal_number) const;

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string failure_;
    std::string previous_display_;
    bool had_display_ = false;
};

// Whether this build requires an X server (QUARNEL_REQUIRE_WINDOW): then a
// test whose server did not start fails rather than skips.
bool x_server_required();

// Ends the test when the server did not start: failed where the build
// requires an X server, skipped elsewhere, either with the reason.
#define END_TEST_UNLESS_STARTED(server)                                                    \
    if (!(server).display_name().empty()) {                                                \
    } else if (x_server_required()) {                                                      \
        FAIL() << "the X server did not start: " << (server).failure();                    \
    } else                                                                                 \
        GTEST_SKIP() << (server).failure()

// The pixels of a window, read back from the server.
class window_pixels {
public:
    window_pixels(Display* dpy, unsigned long window);
    ~window_pixels();
    window_pixels(const window_pixels&) = delete;
    window_pixels& operator=(const window_pixels&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // 0xRRGGBB of the pixel at column x, row y from the top; white outside.
    std::uint32_t at(int x, int y) const;
    // Dark: each component below a half.
    bool dark(int x, int y) const;
    // Whether any pixel within one pixel of (x, y) is dark.
    bool dark_near(int x, int y) const;
    // How many pixels are dark.
    int dark_count() const;

private:
    _XImage* image_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// A connection of the test's own to the display DISPLAY names; nullptr when
// it cannot open.
Display* open_probe();
void close_probe(Display* dpy);
// The title of a window.
std::string window_title(Display* dpy, unsigned long window);
// The sizes between which a window asks the window manager to keep it;
// 0 where it asks no limit.
struct size_limits {
    int min_width = 0;
    int min_height = 0;
    int max_width = 0;
    int max_height = 0;
};
size_limits window_size_limits(Display* dpy, unsigned long window);
// The number of mapped windows on the root window.
int mapped_windows(Display* dpy);
// The first mapped window on the root window; 0 when there is none.
unsigned long first_mapped_window(Display* dpy);
// Resizes a window as another client may, whatever size it asks to keep.
void resize_window(Display* dpy, unsigned long window, int width, int height);
// Has the server close the connection of the client that made the window,
// as xkill does.
void kill_client_of(Display* dpy, unsigned long window);
// Destroys a window as another client may (xdotool windowclose).
void destroy_window(Display* dpy, unsigned long window);
// Has the probe take the part of a window manager: from now on the windows
// that clients map on the root window are mapped only by it.
void manage_windows(Display* dpy);
// Destroys, instead of mapping it, the next window that a client asks to map
// (manage_windows first), as a window manager that removes new windows may;
// false when none is asked for within 20 seconds.
bool destroy_next_window_to_map(Display* dpy);
// Sends the window an expose of its whole content, as uncovering it would,
// after clearing it to its background.
void expose_whole(Display* dpy, unsigned long window);
// Sends the clients that watch the window's exposes a burst of exposes, as
// any client may: of the window's whole content, or of the part of the given
// width at its left.
void send_exposes(Display* dpy, unsigned long window, int count, int width = 0);

// What cairo and fontconfig keep of their font caches until the process
// ends, which the leak checker of the sanitized build would report: its
// suppressions, one a line, each naming the function that fills a cache (so
// allocations must be traced with fast_unwind_on_malloc=0). The test programs
// that link this apply them; a test that starts the window program hands them
// on through LSAN_OPTIONS.
extern const char* const kFontCacheLeakSuppressions;
