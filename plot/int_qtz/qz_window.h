#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;  // as cairo.h declares it

// The window layer of the window device: one X display connection for the
// run, and a document window with its drawing context, over Xlib, XCB and
// cairo. What the device needs of a window system and nothing more.
//
// Screen rectangles are in screen pixels with y downwards. The drawing
// context works in pixels of the window's content with the origin at its
// bottom-left corner and y upwards.
//
// Everything is drawn into a backing pixmap of the content's size, which is
// copied to the window after every drawing operation and again where the
// window is exposed. The exposes are answered by a small repaint thread on a
// display connection of its own (XCB's), so the window keeps its drawing
// while the console waits for input; that thread touches nothing but the
// window and the pixmap, never waits on a server that stops reading its
// requests, and it is the first to see the display lost or the window
// destroyed while the console waits.
namespace qz {

// Finishes and releases a cairo surface.
struct surface_release {
    void operator()(cairo_surface_t* surface) const;
};
using surface_ptr = std::unique_ptr<cairo_surface_t, surface_release>;

struct bounds {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
};

// The regions of a window whose bounds can be asked.
enum class region {
    title_bar,  // the strip of the frame above the content (empty without a window manager)
    structure,  // the whole window with its frame
    content,    // the drawable content
    port,       // the content as the drawing context sees it
};

// How the connection to the display was lost.
enum class display_loss {
    gone,           // the server closed it or it broke (the server ended, the
                    // program's window killed, a forwarding dropped)
    not_answering,  // cut here: an interrupt came while the server kept the
                    // run waiting (stopped, or a tunnel that never replies)
    window_gone,    // the connection holds, but another client destroyed the
                    // window (or a parent it was put in)
};

// What the window layer needs of the run around it.
struct run_hooks {
    // Readable once the run was asked to end, and from then on; -1 when no
    // interrupts are watched.
    int interrupt_descriptor = -1;
    // When every wait of the run gives up once it was asked to end; the
    // largest time point until then.
    std::chrono::steady_clock::time_point (*give_up_time)() = nullptr;
    // Ends the run when the display is lost. Called on the main thread from
    // inside Xlib, which may be neither returned to nor unwound through, once
    // the repaint thread is stopped; or from the watchdog thread when an
    // opening does not answer. It must not return, and a second call while
    // the first ends the run must wait for it.
    void (*end_run_for_lost_display)(display_loss why) = nullptr;
    // Asks the main thread to end the run for a loss that the repaint thread
    // saw first (its own connection lost, the window destroyed) while the
    // main thread may be waiting at the console or drawing; the main thread
    // then ends it as a lost display. Returns.
    void (*ask_run_end)(display_loss why) = nullptr;
};

// Connects to the X display that DISPLAY names. False, with the reason in one
// short text, when DISPLAY is unset or the display cannot be opened. From
// then on a lost connection ends the run through the hooks, also one lost
// while it is being opened, and so does an interrupt that the server keeps
// waiting past the run's give-up time, at every step of the opening too.
bool connect(std::string& reason, const run_hooks& hooks);
// One round trip on the connection: when it is lost, the run ends here
// through the hooks, as at any request.
void confirm_connection();
// Closes the connection; any window must be disposed of first. The device
// keeps its connection for the whole run; a test closes it before the X
// server it started stops.
void disconnect();

// The main screen: top 0, left 0, bottom its height, right its width.
bounds screen_bounds();

class window {
public:
    // A document window whose content has the given bounds, not yet shown,
    // its repaint thread watching it. A rectangle without area gets one
    // pixel each way.
    explicit window(const bounds& content);
    ~window();  // stops the repaint thread, removes the window from the screen and frees it
    window(const window&) = delete;
    window& operator=(const window&) = delete;

    // The title, as printable ASCII: other bytes show as '?'.
    void set_title(std::string_view title);
    // Maps the window and waits (a short while at most) until it is on screen,
    // or until the run was asked to end.
    void show();
    bounds get_bounds(region which) const;

    // The X identifier of the content window, and the size of the backing
    // pixmap (the content asked for at creation).
    unsigned long id() const;
    int width() const;
    int height() const;

    // A cairo surface of the backing pixmap's size that draws into it; it
    // must go before the window does.
    surface_ptr create_surface();
    // Copies the backing pixmap to the window; when this returns, the
    // drawing is on screen.
    void present();

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

// Faces of the fonts the device offers, resolved by fontconfig.
struct font_face {
    const char* family;  // a fontconfig family name
    bool bold;
    bool italic;
};

class context {
public:
    // A drawing context on the window's backing pixmap: line width 1, black
    // stroke and fill, antialiasing on, no font chosen.
    explicit context(window& target);
    ~context();
    context(const context&) = delete;
    context& operator=(const context&) = delete;

    void set_antialias(bool on);
    void set_line_width(float width);
    void set_stroke_rgb(float red, float green, float blue);
    void set_fill_rgb(float red, float green, float blue);

    // A path of straight segments: begin, move, lines, optional close; then
    // stroke it, or fill it (non-zero winding) and stroke its outline.
    void begin_path();
    void move_to(float x, float y);
    void line_to(float x, float y);
    void close_path();
    void stroke_path();
    void fill_and_stroke_path();

    // Clears the rectangle to transparent black, then fill_rect paints it in
    // the fill colour.
    void clear_rect(float x, float y, float width, float height);
    void fill_rect(float x, float y, float width, float height);

    void select_font(const font_face& face, float size);
    void set_font_size(float size);
    // The advance of the text in the current font and size, in pixels.
    float text_width(std::string_view text);
    // The text with its baseline starting at (x, y), in the fill colour.
    void show_text_at(float x, float y, std::string_view text);

    // Shows what is drawn so far in the window.
    void synchronize();

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

// Bytes as cairo takes them: valid UTF-8 is kept, any other byte stands for
// the Latin-1 character of its value.
std::string as_utf8(std::string_view bytes);
// The longest start of the bytes, at most limit of them, that ends between
// two characters as as_utf8 reads them.
std::string_view whole_characters(std::string_view bytes, std::size_t limit);

}  // namespace qz
