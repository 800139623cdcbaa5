#include "plot/int_qtz/qz_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <xcb/xcb.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <thread>

namespace qz {
namespace {

// The main connection and the hooks are the main thread's alone.
Display* main_display = nullptr;
run_hooks hooks_given;

// An X error (a request on a window the window manager already took away, a
// size the server refuses) must not end the program: Xlib's own handler
// would. What the device draws is never examined, so the error is dropped.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

Display* display_or_die()
{
    // The device opens the connection before any window; reaching here
    // without it is a fault of the device itself.
    if (main_display == nullptr) std::abort();
    return main_display;
}

// A thread with the signals that end a run blocked, so that they reach the
// main thread, whose waits they must cut short.
std::thread thread_without_run_signals(std::function<void()> body)
{
    sigset_t blocked;
    sigset_t previous;
    sigemptyset(&blocked);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGALRM, SIGPIPE, SIGCONT}) {
        sigaddset(&blocked, signal_number);
    }
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    std::thread thread(std::move(body));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return thread;
}

// A repaint thread and its stop request: the flag it looks at between
// events, and the pipe that wakes it from its one wait.
struct repaint_thread {
    std::atomic<bool> stopping{false};
    int stop_pipe[2] = {-1, -1};
    std::thread thread;

    // Asks the thread to stop, waits until it has, and closes the pipe.
    void stop();
};

// The repaint thread of the window on the screen (the main thread's alone).
// A run that ends below main, for a lost display, stops it first.
repaint_thread* repainting = nullptr;

void repaint_thread::stop()
{
    if (repainting == this) repainting = nullptr;
    if (thread.joinable()) {
        stopping.store(true, std::memory_order_relaxed);
        const char stop = 's';
        ssize_t written = 0;
        do {
            written = write(stop_pipe[1], &stop, 1);
        } while (written < 0 && errno == EINTR);
        if (written < 0) {
            // The thread also stops on the hang-up of a closed write end.
            close(stop_pipe[1]);
            stop_pipe[1] = -1;
        }
        thread.join();
    }
    for (int& fd : stop_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

// Set when the interrupt watchdog cut the main connection.
std::atomic<bool> cut_after_interrupt{false};

// Set on the main thread while XOpenDisplay runs: Xlib hands the I/O error
// handler a connection lost in the opening before it returns the Display.
thread_local bool opening_main_display = false;

// Xlib's fatal I/O error handler, for every Xlib connection of the process.
// The main connection's loss, also while it is being opened, ends the run the
// program's way instead of Xlib's (a message of its own, exit status 1, the
// gathered console lines lost, the exit entered again by the destructors it
// runs), the repaint thread stopped first. Any other connection meets Xlib's
// exit.
int on_connection_loss(Display* dpy)
{
    if ((dpy == main_display || opening_main_display) && hooks_given.end_run_for_lost_display != nullptr) {
        if (repainting != nullptr) repainting->stop();
        hooks_given.end_run_for_lost_display(cut_after_interrupt.load() ? display_loss::not_answering
                                                                        : display_loss::gone);
        std::abort();  // the ending does not return
    }
    return 0;
}

// An interrupt ends the run from the main thread, which looks for it at the
// console and between drawings; a server that does not answer keeps the main
// thread inside Xlib, where it cannot look. So a thread of its own watches:
// when the run has not ended at the run's give-up time (the one deadline that
// every wait of the run keeps), it cuts the main connection, whose failing
// wait then ends the run through the I/O error handler. While a connection is
// still being opened (the main one, or the repaint thread's, which the main
// thread waits for) there is nothing to cut: it ends the run itself, and the
// opening, should it return, waits for that. One watchdog serves the whole
// run.
namespace watchdog {

enum : int { not_opening, opening, abandoned };
std::atomic<int> opening_state{not_opening};
std::atomic<int> connection{-1};  // the main connection's socket
bool started = false;             // main thread only

void watch(const run_hooks& hooks)
{
    pollfd interrupt{hooks.interrupt_descriptor, POLLIN, 0};
    while (poll(&interrupt, 1, -1) < 0) {
    }
    if ((interrupt.revents & POLLIN) == 0) return;
    // The give-up time is set before the descriptor turns readable; the loop
    // only guards against a clock that could not be read.
    auto give_up = hooks.give_up_time();
    while (give_up == std::chrono::steady_clock::time_point::max()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        give_up = hooks.give_up_time();
    }
    // A run that was stopped and continued meanwhile has its give-up time
    // set again, by a handler on the main thread that may run just after
    // this thread wakes: looked at again a moment later.
    for (;;) {
        std::this_thread::sleep_until(give_up);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto again = hooks.give_up_time();
        if (again <= give_up) break;
        give_up = again;
    }
    // Still running: the main thread waits on the server.
    int expected = opening;
    if (opening_state.compare_exchange_strong(expected, abandoned)) {
        hooks.end_run_for_lost_display(display_loss::not_answering);
        std::abort();
    }
    cut_after_interrupt.store(true);
    const int socket = connection.load();
    if (socket >= 0) shutdown(socket, SHUT_RDWR);
}

void start(const run_hooks& hooks)
{
    if (started || hooks.interrupt_descriptor < 0 || hooks.give_up_time == nullptr ||
        hooks.end_run_for_lost_display == nullptr) {
        return;
    }
    started = true;
    thread_without_run_signals([hooks] { watch(hooks); }).detach();
}

// A step of an opening on the main thread that nothing can cut.
template <typename Step>
auto while_opening(Step step)
{
    opening_state.store(opening);
    auto result = step();
    int expected = opening;
    if (!opening_state.compare_exchange_strong(expected, not_opening)) {
        // The watchdog gave up on this opening and is ending the run.
        for (;;) pause();
    }
    return result;
}

Display* open_display(const char* name)
{
    Display* dpy = while_opening([name] {
        opening_main_display = true;
        Display* opened = XOpenDisplay(name);
        opening_main_display = false;
        return opened;
    });
    if (dpy != nullptr) connection.store(ConnectionNumber(dpy));
    return dpy;
}

}  // namespace watchdog

}  // namespace

bool connect(std::string& reason, const run_hooks& hooks)
{
    if (main_display != nullptr) return true;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        reason = "DISPLAY is not set";
        return false;
    }
    hooks_given = hooks;
    XInitThreads();
    XSetErrorHandler(ignore_x_error);
    XSetIOErrorHandler(on_connection_loss);
    watchdog::start(hooks);
    main_display = watchdog::open_display(name);
    if (main_display == nullptr) {
        reason = std::string("the display \"") + name + "\" cannot be opened";
        return false;
    }
    return true;
}

void confirm_connection()
{
    if (main_display != nullptr) XSync(main_display, False);
}

void disconnect()
{
    if (main_display == nullptr) return;
    watchdog::connection.store(-1);
    XCloseDisplay(main_display);
    main_display = nullptr;
}

bounds screen_bounds()
{
    Display* dpy = display_or_die();
    const int screen = DefaultScreen(dpy);
    bounds b;
    b.bottom = static_cast<std::int16_t>(DisplayHeight(dpy, screen));
    b.right = static_cast<std::int16_t>(DisplayWidth(dpy, screen));
    return b;
}

// ---- the window --------------------------------------------------------------

namespace {

// A context for copying the backing pixmap to the window. Where a copy finds
// nothing to copy (beyond the pixmap of a window another client enlarged)
// the window keeps its white background, so the server is asked for no
// GraphicsExpose or NoExpose event: it would queue one for every copy.
GC without_exposure_events(Display* dpy, Window win)
{
    XGCValues values{};
    values.graphics_exposures = False;
    return XCreateGC(dpy, win, GCGraphicsExposures, &values);
}

}  // namespace

struct window::impl {
    Display* dpy = nullptr;
    Window win = 0;
    Pixmap pixmap = 0;
    GC gc = nullptr;
    int width = 1;
    int height = 1;

    // The repaint thread makes its own connection, XCB's: it reads a
    // bounded piece at a time, however many events a client sends, and
    // reports a lost connection instead of ending the process. Made there,
    // it keeps the main thread out of a handshake that nothing could cut.
    repaint_thread repainter;
    void (*ask_run_end)(display_loss) = nullptr;

    void start_repainter();
    void repaint(const std::string& display_name, std::promise<bool>& ready);
    void repaint_loop(xcb_connection_t* c, xcb_gcontext_t gc);
    void copy_to_window();
};

void window::impl::copy_to_window()
{
    XCopyArea(dpy, pixmap, win, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0);
}

namespace {

// The box around the exposed rectangles of the Expose events not yet
// answered.
class damage {
public:
    void add(const xcb_expose_event_t& e)
    {
        if (e.width == 0 || e.height == 0) return;
        left_ = std::min<int>(left_, e.x);
        top_ = std::min<int>(top_, e.y);
        right_ = std::max<int>(right_, e.x + e.width);
        bottom_ = std::max<int>(bottom_, e.y + e.height);
    }
    bool empty() const { return right_ <= left_ || bottom_ <= top_; }
    void copy(xcb_connection_t* c, xcb_drawable_t from, xcb_drawable_t to, xcb_gcontext_t gc) const
    {
        xcb_copy_area(c, from, to, gc, static_cast<std::int16_t>(left_), static_cast<std::int16_t>(top_),
                      static_cast<std::int16_t>(left_), static_cast<std::int16_t>(top_),
                      static_cast<std::uint16_t>(right_ - left_), static_cast<std::uint16_t>(bottom_ - top_));
    }

private:
    int left_ = std::numeric_limits<int>::max();
    int top_ = std::numeric_limits<int>::max();
    int right_ = std::numeric_limits<int>::min();
    int bottom_ = std::numeric_limits<int>::min();
};

}  // namespace

void window::impl::start_repainter()
{
    if (pipe2(repainter.stop_pipe, O_CLOEXEC) != 0) return;  // the window then shows only what each drawing copies
    ask_run_end = hooks_given.ask_run_end;
    auto ready = std::make_shared<std::promise<bool>>();
    std::future<bool> connected = ready->get_future();
    repainter.thread = thread_without_run_signals(
        [this, name = std::string(DisplayString(dpy)), ready] { repaint(name, *ready); });
    // The exposes are watched before the window is mapped. A server that
    // never answers the handshake or the round trip holds the run here until
    // the watchdog ends it.
    if (watchdog::while_opening([&connected] { return connected.get(); })) {
        repainting = &repainter;
    } else {
        // The window then shows only what each drawing copies.
        repainter.thread.join();
    }
}

void window::impl::repaint(const std::string& display_name, std::promise<bool>& ready)
{
    // A connection that cannot be made leaves the window without repaints;
    // one made and then lost is a lost display, which the loop reports.
    xcb_connection_t* c = xcb_connect(display_name.c_str(), nullptr);
    const bool made = xcb_connection_has_error(c) == 0;
    xcb_gcontext_t gc = 0;
    if (made) {
        // The exposes to answer, and the window's destruction (by another
        // client, or with a parent it was put in), to end the run for.
        const std::uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, static_cast<xcb_window_t>(win), XCB_CW_EVENT_MASK, &events);
        // No GraphicsExpose or NoExpose events, as for the main connection's
        // copies.
        gc = xcb_generate_id(c);
        const std::uint32_t no_graphics_exposures = 0;
        xcb_create_gc(c, gc, static_cast<xcb_drawable_t>(win), XCB_GC_GRAPHICS_EXPOSURES, &no_graphics_exposures);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    ready.set_value(made);
    if (made) {
        repaint_loop(c, gc);
        if (!xcb_connection_has_error(c)) xcb_free_gc(c, gc);
    }
    xcb_disconnect(c);
}

void window::impl::repaint_loop(xcb_connection_t* c, xcb_gcontext_t gc)
{
    // What is exposed and not yet copied back. A copy is asked for only
    // when the connection has room for it, so the thread waits nowhere but
    // below, together with its stop request: a server that stops reading its
    // requests while it still sends exposes leaves it reading them, their
    // box growing, rather than caught in a write.
    damage exposed;
    bool room = false;
    for (;;) {
        // The exposes at hand, however many another client sent, are
        // answered by one copy; a stop request is seen between any two.
        bool destroyed = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_EXPOSE) exposed.add(*reinterpret_cast<xcb_expose_event_t*>(event));
            // The window's destruction, or an error that names the window
            // (destroyed before its events were selected).
            if (type == XCB_DESTROY_NOTIFY && reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == win) {
                destroyed = true;
            }
            if (type == 0) {
                const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
                const bool names_window = error->error_code == XCB_WINDOW || error->error_code == XCB_DRAWABLE;
                if (names_window && error->resource_id == win) destroyed = true;
            }
            std::free(event);
            if (repainter.stopping.load(std::memory_order_relaxed)) return;
        }
        // The window or the display gone while the main thread may wait at
        // the console: it is asked to end the run. A stop request comes only
        // before the program destroys the window itself.
        if (destroyed || xcb_connection_has_error(c)) {
            if (ask_run_end != nullptr && !repainter.stopping.load(std::memory_order_relaxed)) {
                ask_run_end(destroyed ? display_loss::window_gone : display_loss::gone);
            }
            return;
        }
        if (room && !exposed.empty()) {
            // One small request into a socket with room: the flush writes it
            // whole at once.
            exposed.copy(c, static_cast<xcb_drawable_t>(pixmap), static_cast<xcb_drawable_t>(win), gc);
            xcb_flush(c);
            exposed = damage();
        }
        const auto wanted = static_cast<short>(exposed.empty() ? POLLIN : POLLIN | POLLOUT);
        pollfd fds[2] = {{xcb_get_file_descriptor(c), wanted, 0}, {repainter.stop_pipe[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;  // interrupted by a signal
        if (fds[1].revents != 0) return;
        room = (fds[0].revents & POLLOUT) != 0;
    }
}

window::window(const bounds& content) : impl_(std::make_unique<impl>())
{
    impl& w = *impl_;
    w.dpy = display_or_die();
    const int screen = DefaultScreen(w.dpy);
    w.width = std::max(1, content.right - content.left);
    w.height = std::max(1, content.bottom - content.top);

    XSetWindowAttributes attributes{};
    attributes.background_pixel = WhitePixel(w.dpy, screen);
    attributes.event_mask = StructureNotifyMask;
    w.win = XCreateWindow(w.dpy, RootWindow(w.dpy, screen), content.left, content.top,
                          static_cast<unsigned>(w.width), static_cast<unsigned>(w.height), 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);

    // Ask the window manager for this place and size, and for no other size:
    // the page is drawn into a backing pixmap of this size, so a resized
    // window would show part of it, or clear only part of itself.
    XSizeHints* hints = XAllocSizeHints();
    if (hints != nullptr) {
        hints->flags = USPosition | USSize | PMinSize | PMaxSize;
        hints->x = content.left;
        hints->y = content.top;
        hints->width = w.width;
        hints->height = w.height;
        hints->min_width = hints->max_width = w.width;
        hints->min_height = hints->max_height = w.height;
        XSetWMNormalHints(w.dpy, w.win, hints);
        XFree(hints);
    }
    // Closing from the title bar asks the program, which does not answer: the
    // window goes when the plot is closed at the console. Without this the
    // window manager would cut the program's connection, and the run with it.
    Atom delete_window = XInternAtom(w.dpy, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(w.dpy, w.win, &delete_window, 1);

    w.pixmap = XCreatePixmap(w.dpy, w.win, static_cast<unsigned>(w.width), static_cast<unsigned>(w.height),
                             static_cast<unsigned>(DefaultDepth(w.dpy, screen)));
    w.gc = without_exposure_events(w.dpy, w.win);
    XSetForeground(w.dpy, w.gc, WhitePixel(w.dpy, screen));
    XFillRectangle(w.dpy, w.pixmap, w.gc, 0, 0, static_cast<unsigned>(w.width), static_cast<unsigned>(w.height));
    XSync(w.dpy, True);
    w.start_repainter();
}

window::~window()
{
    impl& w = *impl_;
    w.repainter.stop();
    XFreeGC(w.dpy, w.gc);
    XFreePixmap(w.dpy, w.pixmap);
    XDestroyWindow(w.dpy, w.win);
    XSync(w.dpy, True);
}

void window::set_title(std::string_view title)
{
    std::string ascii(title);
    for (char& c : ascii) {
        if (static_cast<unsigned char>(c) > 0x7e || static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    XStoreName(impl_->dpy, impl_->win, ascii.c_str());
    XFlush(impl_->dpy);
}

void window::show()
{
    impl& w = *impl_;
    XMapWindow(w.dpy, w.win);
    XFlush(w.dpy);
    // The first drawing should find the window on screen. A window manager
    // may take its time; after two seconds the drawing goes on regardless and
    // the first expose shows it. Nor does it wait once the run was asked to
    // end (the window destroyed before it was mapped, an interrupt): the
    // watchdog would take a wait past the give-up time for a server that
    // does not answer.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    XEvent event;
    while (!XCheckTypedWindowEvent(w.dpy, w.win, MapNotify, &event)) {
        const auto left = give_up - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) break;
        pollfd fds[2] = {{ConnectionNumber(w.dpy), POLLIN, 0}, {hooks_given.interrupt_descriptor, POLLIN, 0}};
        poll(fds, 2, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1);
        if ((fds[1].revents & POLLIN) != 0) break;
    }
    // From here on the main connection wants no events of the window.
    XSelectInput(w.dpy, w.win, NoEventMask);
    XSync(w.dpy, True);
    w.copy_to_window();
    XFlush(w.dpy);
}

namespace {

struct screen_box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A window's box on the root window: its content alone, or with its border.
screen_box box_on_root(Display* dpy, Window win, bool with_border)
{
    screen_box box;
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!XGetGeometry(dpy, win, &root, &x, &y, &width, &height, &border, &depth)) return box;
    XTranslateCoordinates(dpy, win, root, 0, 0, &box.x, &box.y, &child);
    if (!with_border) border = 0;
    box.x -= static_cast<int>(border);
    box.y -= static_cast<int>(border);
    box.width = static_cast<int>(width + 2 * border);
    box.height = static_cast<int>(height + 2 * border);
    return box;
}

// The child of the root that holds the window: the window manager's frame,
// or the window itself when nothing reparented it.
Window top_level_of(Display* dpy, Window win)
{
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy, win, &root, &parent, &children, &count)) return win;
        if (children != nullptr) XFree(children);
        if (parent == root || parent == 0) return win;
        win = parent;
    }
}

bounds to_bounds(const screen_box& box)
{
    bounds b;
    b.top = static_cast<std::int16_t>(box.y);
    b.left = static_cast<std::int16_t>(box.x);
    b.bottom = static_cast<std::int16_t>(box.y + box.height);
    b.right = static_cast<std::int16_t>(box.x + box.width);
    return b;
}

}  // namespace

bounds window::get_bounds(region which) const
{
    Display* dpy = impl_->dpy;
    const screen_box content = box_on_root(dpy, impl_->win, false);
    switch (which) {
        case region::content:
        case region::port:
            return to_bounds(content);
        case region::structure:
            return to_bounds(box_on_root(dpy, top_level_of(dpy, impl_->win), true));
        case region::title_bar: {
            bounds b = to_bounds(box_on_root(dpy, top_level_of(dpy, impl_->win), true));
            b.bottom = static_cast<std::int16_t>(std::max<int>(b.top, content.y));
            return b;
        }
    }
    return {};
}

unsigned long window::id() const { return impl_->win; }
int window::width() const { return impl_->width; }
int window::height() const { return impl_->height; }

surface_ptr window::create_surface()
{
    const impl& w = *impl_;
    return surface_ptr(cairo_xlib_surface_create(w.dpy, w.pixmap, DefaultVisual(w.dpy, DefaultScreen(w.dpy)),
                                                 w.width, w.height));
}

void window::present()
{
    impl_->copy_to_window();
    // Sync rather than flush: when this returns, the drawing is on screen.
    // The events the main connection still receives (close requests of the
    // window manager, which go to the window's owner whatever it selects)
    // are wanted by no one: they go with the sync instead of piling up.
    XSync(impl_->dpy, True);
}

void surface_release::operator()(cairo_surface_t* surface) const
{
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// ---- the drawing context -----------------------------------------------------

struct context::impl {
    window& target;
    surface_ptr surface;
    cairo_t* cr = nullptr;
    double stroke[3] = {0.0, 0.0, 0.0};
    double fill[3] = {0.0, 0.0, 0.0};

    explicit impl(window& w) : target(w) {}

    // Context y runs upwards from the bottom of the content; the pixmap's
    // runs downwards from its top.
    double flip(float y) const { return static_cast<double>(target.height()) - static_cast<double>(y); }
    void use(const double (&rgb)[3]) { cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]); }
};

context::context(window& target) : impl_(std::make_unique<impl>(target))
{
    impl_->surface = target.create_surface();
    impl_->cr = cairo_create(impl_->surface.get());
    cairo_set_line_width(impl_->cr, 1.0);
    cairo_set_fill_rule(impl_->cr, CAIRO_FILL_RULE_WINDING);
}

context::~context()
{
    cairo_destroy(impl_->cr);
}

void context::set_antialias(bool on)
{
    cairo_set_antialias(impl_->cr, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(impl_->cr, options);
    cairo_font_options_destroy(options);
}

void context::set_line_width(float width) { cairo_set_line_width(impl_->cr, static_cast<double>(width)); }

void context::set_stroke_rgb(float red, float green, float blue)
{
    impl_->stroke[0] = static_cast<double>(red);
    impl_->stroke[1] = static_cast<double>(green);
    impl_->stroke[2] = static_cast<double>(blue);
}

void context::set_fill_rgb(float red, float green, float blue)
{
    impl_->fill[0] = static_cast<double>(red);
    impl_->fill[1] = static_cast<double>(green);
    impl_->fill[2] = static_cast<double>(blue);
}

void context::begin_path() { cairo_new_path(impl_->cr); }

void context::move_to(float x, float y) { cairo_move_to(impl_->cr, static_cast<double>(x), impl_->flip(y)); }

void context::line_to(float x, float y) { cairo_line_to(impl_->cr, static_cast<double>(x), impl_->flip(y)); }

void context::close_path() { cairo_close_path(impl_->cr); }

void context::stroke_path()
{
    impl_->use(impl_->stroke);
    cairo_stroke(impl_->cr);
}

void context::fill_and_stroke_path()
{
    impl_->use(impl_->fill);
    cairo_fill_preserve(impl_->cr);
    impl_->use(impl_->stroke);
    cairo_stroke(impl_->cr);
}

void context::clear_rect(float x, float y, float width, float height)
{
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, static_cast<double>(x), impl_->flip(y) - static_cast<double>(height),
                    static_cast<double>(width), static_cast<double>(height));
    cairo_fill(cr);
    cairo_restore(cr);
}

void context::fill_rect(float x, float y, float width, float height)
{
    cairo_t* cr = impl_->cr;
    cairo_new_path(cr);
    cairo_rectangle(cr, static_cast<double>(x), impl_->flip(y) - static_cast<double>(height),
                    static_cast<double>(width), static_cast<double>(height));
    impl_->use(impl_->fill);
    cairo_fill(cr);
}

void context::select_font(const font_face& face, float size)
{
    cairo_select_font_face(impl_->cr, face.family, face.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           face.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    set_font_size(size);
}

void context::set_font_size(float size) { cairo_set_font_size(impl_->cr, static_cast<double>(size)); }

float context::text_width(std::string_view text)
{
    const std::string utf8 = as_utf8(text);
    cairo_text_extents_t extents{};
    cairo_text_extents(impl_->cr, utf8.c_str(), &extents);
    const float dx = static_cast<float>(extents.x_advance);
    const float dy = static_cast<float>(extents.y_advance);
    return std::sqrt(dx * dx + dy * dy);
}

void context::show_text_at(float x, float y, std::string_view text)
{
    const std::string utf8 = as_utf8(text);
    cairo_t* cr = impl_->cr;
    cairo_new_path(cr);
    cairo_move_to(cr, static_cast<double>(x), impl_->flip(y));
    impl_->use(impl_->fill);
    cairo_show_text(cr, utf8.c_str());
    cairo_new_path(cr);
}

void context::synchronize()
{
    cairo_surface_flush(impl_->surface.get());
    impl_->target.present();
}

// ---- texts -------------------------------------------------------------------

namespace {

// The length of the valid UTF-8 sequence at the start of s, 0 when there is
// none.
std::size_t utf8_sequence(std::string_view s)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

}  // namespace

std::string as_utf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t n = utf8_sequence(bytes);
        if (n > 0) {
            out.append(bytes.substr(0, n));
            bytes.remove_prefix(n);
        } else {
            const auto c = static_cast<unsigned char>(bytes[0]);
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
            bytes.remove_prefix(1);
        }
    }
    return out;
}

std::string_view whole_characters(std::string_view bytes, std::size_t limit)
{
    if (bytes.size() <= limit) return bytes;
    std::size_t end = 0;
    while (end < limit) {
        const std::size_t next = end + std::max<std::size_t>(1, utf8_sequence(bytes.substr(end)));
        if (next > limit) break;
        end = next;
    }
    return bytes.substr(0, end);
}

}  // namespace qz
