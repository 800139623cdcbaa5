/*
 * Starts a private Xvfb for the tests and gives them helpers that inspect and disturb its windows
 * through a probe connection of their own. The constructor spawns Xvfb with -displayfd, reads the
 * display number it writes into a pipe, and points DISPLAY at it. The destructor continues and
 * terminates the process, waits for it, and restores or unsets DISPLAY. window_pixels copies a
 * window's content once into an XImage and answers every pixel query from that copy. Most helpers
 * that send requests end with XSync, so their effect has reached the server before they return.
 */
#include "plot/int_qtz/tests/xvfb_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

bool x_server_required()
{
#ifdef QUARNEL_REQUIRE_X_SERVER
    return true;
#else
    return false;
#endif
}

xvfb_server::xvfb_server(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0) {
        failure_ = "no pipe";
        return;
    }
    // The read end stays with us; the write end goes to Xvfb, which writes
    // its display number there once it accepts connections.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // The write end has no FD_CLOEXEC, so Xvfb inherits it under this same number.
    const std::string fd_text = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd_text, "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Xvfb's output and messages go to /dev/null instead of into the test's output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end is closed at once, so if Xvfb dies the read below sees end of file
    // instead of waiting for the timeout.
    close(fds[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(fds[0]);
        failure_ = "Xvfb cannot be started (is the package xvfb installed?)";
        return;
    }

    // Reads one byte at a time until a newline, end of file, an error, or 20 seconds without a
    // byte. For example, "99\n" gives "99" and DISPLAY ":99"; nothing read is a failure.
    std::string number;
    for (;;) {
        pollfd fd{fds[0], POLLIN, 0};
        if (poll(&fd, 1, 20000) <= 0) break;
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        failure_ = "Xvfb did not report a display";
        return;
    }
    display_ = ":" + number;
    // The earlier DISPLAY is kept so that the destructor can restore it, or unset DISPLAY when
    // there was none.
    if (const char* previous = std::getenv("DISPLAY")) {
        had_display_ = true;
        previous_display_ = previous;
    }
    setenv("DISPLAY", display_.c_str(), 1);
}

xvfb_server::~xvfb_server()
{
    // SIGCONT comes first because a process stopped with SIGSTOP keeps SIGTERM pending, and
    // waitpid would then block forever.
    if (pid_ > 0) {
        kill(pid_, SIGCONT);
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (had_display_) {
        setenv("DISPLAY", previous_display_.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

void xvfb_server::signal(int signal_number) const
{
    if (pid_ > 0) kill(pid_, signal_number);
}

window_pixels::window_pixels(Display* dpy, unsigned long window)
{
    XWindowAttributes attributes{};
    XSync(dpy, False);
    if (!XGetWindowAttributes(dpy, window, &attributes)) return;
    // The whole window is read in one request. When this fails, width_ and height_ stay 0, so at()
    // answers white and dark_count() gives 0.
    image_ = XGetImage(dpy, window, 0, 0, static_cast<unsigned>(attributes.width),
                       static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image_ != nullptr) {
        width_ = attributes.width;
        height_ = attributes.height;
    }
}

window_pixels::~window_pixels()
{
    if (image_ != nullptr) XDestroyImage(image_);
}

std::uint32_t window_pixels::at(int x, int y) const
{
    if (image_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return 0xffffff;
    // With the 24-bit screen the constructor asks for, the low 24 bits are 0xRRGGBB.
    return static_cast<std::uint32_t>(XGetPixel(image_, x, y)) & 0xffffffu;
}

bool window_pixels::dark(int x, int y) const
{
    const std::uint32_t p = at(x, y);
    // Every byte must be below 0x80: 0x7f7f7f is dark and 0x807f7f is not. White, which at() gives
    // outside the image, is never dark.
    return ((p >> 16) & 0xff) < 0x80 && ((p >> 8) & 0xff) < 0x80 && (p & 0xff) < 0x80;
}

int window_pixels::dark_count() const
{
    int count = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) count += dark(x, y) ? 1 : 0;
    }
    return count;
}

bool window_pixels::dark_near(int x, int y) const
{
    // Checks the 3x3 block centred on (x, y); neighbours past an edge read white and do not count.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dark(x + dx, y + dy)) return true;
        }
    }
    return false;
}

Display* open_probe() { return XOpenDisplay(nullptr); }

void close_probe(Display* dpy)
{
    if (dpy != nullptr) XCloseDisplay(dpy);
}

std::string window_title(Display* dpy, unsigned long window)
{
    char* name = nullptr;
    std::string title;
    // An unnamed window gives an empty title; the name Xlib returns is freed with XFree.
    if (XFetchName(dpy, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

size_limits window_size_limits(Display* dpy, unsigned long window)
{
    size_limits limits;
    XSizeHints hints{};
    long supplied = 0;
    // Each limit stays 0 when the window has no normal hints or lacks that flag.
    if (!XGetWMNormalHints(dpy, window, &hints, &supplied)) return limits;
    if ((hints.flags & PMinSize) != 0) {
        limits.min_width = hints.min_width;
        limits.min_height = hints.min_height;
    }
    if ((hints.flags & PMaxSize) != 0) {
        limits.max_width = hints.max_width;
        limits.max_height = hints.max_height;
    }
    return limits;
}

namespace {

// The mapped children of the root window.
std::vector<Window> mapped_top_level(Display* dpy)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> mapped;
    XSync(dpy, False);
    // XQueryTree lists the children in stacking order, bottom first, so front() in
    // first_mapped_window is the lowest viewable one.
    XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(dpy, children[i], &attributes) && attributes.map_state == IsViewable) {
            mapped.push_back(children[i]);
        }
    }
    if (children != nullptr) XFree(children);
    return mapped;
}

}  // namespace

unsigned long first_mapped_window(Display* dpy)
{
    const std::vector<Window> mapped = mapped_top_level(dpy);
    return mapped.empty() ? 0 : mapped.front();
}

int mapped_windows(Display* dpy) { return static_cast<int>(mapped_top_level(dpy).size()); }

void resize_window(Display* dpy, unsigned long window, int width, int height)
{
    XResizeWindow(dpy, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(dpy, False);
}

void kill_client_of(Display* dpy, unsigned long window)
{
    // The window's id names its creating client, whose connection the server closes.
    XKillClient(dpy, window);
    XSync(dpy, False);
}

void destroy_window(Display* dpy, unsigned long window)
{
    XDestroyWindow(dpy, window);
    XSync(dpy, False);
}

void manage_windows(Display* dpy)
{
    // Only one client can select SubstructureRedirect on the root; once it does, other clients'
    // map requests reach this probe as MapRequest events instead of being carried out.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureRedirectMask);
    XSync(dpy, False);
}

bool destroy_next_window_to_map(Display* dpy)
{
    XEvent event{};
    // 2000 rounds, each waiting at most 10 ms, give about 20 seconds. poll returns early when the
    // connection has input, and XCheckTypedEvent never blocks.
    for (int i = 0; i < 2000; ++i) {
        if (XCheckTypedEvent(dpy, MapRequest, &event)) {
            destroy_window(dpy, event.xmaprequest.window);
            return true;
        }
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, 10);
    }
    return false;
}

void expose_whole(Display* dpy, unsigned long window)
{
    // A width and height of 0 from (0, 0) cover the whole window; True has the server send the
    // Expose events.
    XClearArea(dpy, window, 0, 0, 0, 0, True);
    XSync(dpy, False);
}

void send_exposes(Display* dpy, unsigned long window, int count, int width)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(dpy, window, &attributes);
    XEvent event{};
    event.xexpose.type = Expose;
    event.xexpose.window = window;
    // A width of 0 or less exposes the full width; the height is always the window's full height.
    event.xexpose.width = width > 0 ? width : attributes.width;
    event.xexpose.height = attributes.height;
    for (int i = 0; i < count; ++i) XSendEvent(dpy, window, False, ExposureMask, &event);
    XSync(dpy, False);
}

// fontconfig's configuration, loaded once, and the patterns of the faces
// cairo caches.
#define QZ_FONT_CACHE_LEAKS \
    "leak:FcInitLoadConfigAndFonts\n" \
    "leak:cairo_toy_font_face_create\n"

const char* const kFontCacheLeakSuppressions = QZ_FONT_CACHE_LEAKS;

// Read by the leak checker, in sanitized builds only. A test also closes the
// window device's display connection before its X server stops, which loses
// the record cairo keeps for that connection (the program keeps its
// connection to the end).
extern "C" const char* __lsan_default_suppressions()
{
    // The adjacent literals join, so the sanitizer gets both font-cache lines plus the
    // cairo_xlib_surface_create line.
    return QZ_FONT_CACHE_LEAKS "leak:cairo_xlib_surface_create\n";
}

// Read by the address sanitizer, in sanitized builds only: allocations are
// traced through the libraries' frames too, so that the suppressions above
// find the functions they name.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
