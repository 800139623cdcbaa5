// The life of the plot window: opening (settings, dialogue, window, context),
// the page maps, new page, closing, and the silent end at the end of a run.

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <string>

#include "gral/channels.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/interrupts.h"
#include "gral/run_end.h"
#include "gral/run_ending.h"
#include "gral/settings_file.h"
#include "gral/text.h"
#include "gral/write.h"
#include "plot/device.h"
#include "plot/int_qtz/qz_window.h"
#include "plot/int_qtz/window_device.h"
#include "plotmaps_inc.h"
#include "qrtzcntxt_inc.h"
#include "sio_inc.h"

namespace {

std::optional<qz::window> plot_window;
std::optional<qz::context> plot_context;

constexpr std::string_view kTexts = "(5(1x,a))";
constexpr std::string_view kRule = "-------------------------------------------";

void text_line(std::string_view text) { textio::write(iocom.iuout, kTexts, {text}); }

// Question texts travel in a field of 20 characters.
std::string question(std::string_view text) { return blank_padded(text, 20); }

void settings_summary(const qzdevice::window_settings& settings)
{
    text_line("             Default Settings:");
    text_line(kRule);
    textio::write(iocom.iuout, kTexts, {"Page setup =", blank_padded(qzdevice::setup_label(settings.pagesetup), 35)});
    text_line(settings.aliasing == 1 ? "Aliasing on" : "Aliasing off");
    text_line(kRule);
}

void edit_settings(qzdevice::window_settings& settings)
{
    std::int32_t ierr = 0;
    for (std::string_view line : {kRule, std::string_view("       Updating Default Settings:"),
                                  std::string_view("         N.B. 100% scale is for"),
                                  std::string_view("          90 dpi or 0.28 pitch"), kRule,
                                  std::string_view("Page set up .................Command"),
                                  std::string_view("Fit  Portrait  A4 + Full screen...0"),
                                  std::string_view("Fit  Portrait  A4 ................1"),
                                  std::string_view("Fit  Landscape A4.................2"),
                                  std::string_view("100% Portrait  A4.................3"),
                                  std::string_view("100% Landscape A4.................4"), kRule}) {
        text_line(line);
    }
    inintegvindef(settings.pagesetup, question("page setup command"), settings.pagesetup, 0, 4, ierr);
    for (std::string_view line : {kRule, std::string_view("Aliasing set up .............Command"),
                                  std::string_view("Off ..............................0"),
                                  std::string_view("On ...............................1"), kRule}) {
        text_line(line);
    }
    inintegvindef(settings.aliasing, question("aliasing set up"), settings.aliasing, 0, 1, ierr);
}

void rewrite_settings(const qzdevice::window_settings& settings)
{
    settings_file::tell_rewrite(qzdevice::kSettingsFile, qzdevice::write_settings(settings), nullptr);
}

constexpr std::string_view kRowLayout = "(1x,'|',a25,'|',i4,1x,'|',i4,1x,'|',i4,1x,'|',i4,1x,'|')";
constexpr std::string_view kSeparator = "(1x,'|',49('-'),'|')";

void bounds_row(std::string_view domain, const qz::bounds& b)
{
    textio::write(iocom.iuout, kRowLayout,
                  {domain, std::int32_t{b.top}, std::int32_t{b.bottom}, std::int32_t{b.left}, std::int32_t{b.right}});
}

void bounds_table(const qz::bounds& screen, const qz::window& w)
{
    const windevsize_record& r = windevsize;
    textio::write(iocom.iuout, "(1x,51('-'))");
    textio::write(iocom.iuout, "(1x,'|',a49,'|')", {"Bounds in pixels:"});
    textio::write(iocom.iuout, kSeparator);
    textio::write(iocom.iuout, "(1x,'|',a25,'|',a5,'|',a5,'|',a5,'|',a5,'|')",
                  {"Domain", "Top", "Bottom", "Left", "Right"});
    textio::write(iocom.iuout, kSeparator);
    bounds_row("Full screen", screen);
    textio::write(iocom.iuout, kSeparator);
    textio::write(iocom.iuout, kRowLayout, {"Requested Window content", r.wintop, r.winbottom, r.winleft, r.winright});
    const std::pair<std::string_view, qz::region> obtained[] = {
        {"Obtained Window content", qz::region::content},
        {"Obtained Window Port", qz::region::port},
        {"Obtained Full Window", qz::region::structure},
        {"Obtained Window Title Bar", qz::region::title_bar},
    };
    for (const auto& [domain, which] : obtained) {
        textio::write(iocom.iuout, kSeparator);
        bounds_row(domain, w.get_bounds(which));
    }
    textio::write(iocom.iuout, "(1x,51('-'))");
}

// The window and its context go, without a word. The display connection
// stays for the next opening: cairo keeps a record for every connection it
// has drawn on, which closing the connection would lose, not free.
void dispose_window()
{
    plot_context.reset();
    plot_window.reset();
    view.cgcontext = nullptr;
    view.winref = nullptr;
}

// The line that says why the run ends for its display, said once whichever
// ending comes first.
void say_display_loss(qz::display_loss why)
{
    static std::atomic_flag said = ATOMIC_FLAG_INIT;
    if (said.test_and_set()) return;
    std::string_view line = "===> THE DISPLAY IS LOST: STOPPING EXECUTION";
    if (why == qz::display_loss::not_answering) line = "===> THE DISPLAY DOES NOT ANSWER: STOPPING EXECUTION";
    if (why == qz::display_loss::window_gone) line = "===> THE PLOT WINDOW IS GONE: STOPPING EXECUTION";
    textio::write_report(iocom.iuerrout, kTexts, {line});
}

// The display went away under the plot where Xlib meets it: its server
// ended, the program's window was killed, or the server kept the run waiting
// past an interrupt. Nothing can unwind from there, so the run ends here,
// once, as main ends it: the report, the gathered lines flushed and the
// files closed, status 255. Another thread that meets the loss meanwhile
// (the watchdog giving up on an opening) waits for the first to end the run.
void end_run_for_lost_display(qz::display_loss why)
{
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
    if (ending.test_and_set()) {
        for (;;) pause();
    }
    textio::begin_run_ending();
    say_display_loss(why);
    textio::close_all();
    _exit(kStatusFailure);
}

// The endings the repaint thread asks for, called on the main thread where
// the run ends for an interrupt. The main connection is tried first: lost as
// well, it ends the run there as a lost display. Otherwise the report is
// made and the run unwinds as at the end of the input: the window is disposed
// of at the run's end, on a connection that still works.
void end_run_for_display_lost_meanwhile()
{
    qz::confirm_connection();
    say_display_loss(qz::display_loss::gone);
}

void end_run_for_window_gone()
{
    qz::confirm_connection();
    say_display_loss(qz::display_loss::window_gone);
}

void ask_run_end(qz::display_loss why)
{
    textio::request_run_end(why == qz::display_loss::window_gone ? end_run_for_window_gone
                                                                 : end_run_for_display_lost_meanwhile);
}

// A run asked to end while the window was being shown (the window destroyed
// as soon as it was made, whose showing is then waited for in vain; an
// interrupt) ends as soon as the showing is over: the set-up and the first
// drawing that follow (fonts loaded, texts drawn) may outlast the give-up
// time on a loaded machine, and the watchdog would then take the run for
// one that waits on a server that does not answer. The plot is not open
// yet, so the window goes here.
void end_opening_if_asked_to_end()
{
    try {
        textio::end_run_if_asked();
    } catch (const run_ended&) {
        dispose_window();
        throw;
    }
}

// Nearest integer, halves away from zero, of a value that the window's size
// bounds.
std::int32_t nearest(float x) { return static_cast<std::int32_t>(std::lround(x)); }

}  // namespace

void intplinit(std::string& /*name*/, std::int32_t mode)
{
    static const routine_identity id("intplinit", " 6.2", "2019-01-28");
    // Without a display there is no window to plot into: say so and end the
    // run before any question is asked for it.
    std::string reason;
    if (!qz::connect(reason, {textio::interrupt_descriptor(), textio::give_up_time, end_run_for_lost_display,
                              ask_run_end})) {
        textio::write_report(iocom.iuerrout, kTexts,
                             {"===> NO X DISPLAY FOR THE PLOT WINDOW (" + reason + "): STOPPING EXECUTION"});
        end_run(kStatusFailure);
    }

    qzdevice::window_settings settings;
    const bool file_good = qzdevice::read_settings(settings);

    submenuhead(id);
    settings_summary(settings);
    bool keep = true;
    std::int32_t ierr = 0;
    inlogicdef(keep, question("Use default settings"), true, ierr);
    if (!keep) edit_settings(settings);
    if (!keep || !file_good) rewrite_settings(settings);

    const qz::bounds screen = qz::screen_bounds();
    windevsize.pagesetup = settings.pagesetup;
    qzdevice::window_geometry(screen.top, screen.left, screen.bottom, screen.right);
    std::string window_name = blank_padded(qzdevice::default_window_name(settings.pagesetup), 35);

    text_line(kRule);
    text_line("OPENING QUARTZ WINDOW");
    if (mode % 2 == 0) inchardef(window_name, question("plot window name"), window_name, ierr);

    qz::bounds content;
    content.top = static_cast<std::int16_t>(windevsize.wintop);
    content.left = static_cast<std::int16_t>(windevsize.winleft);
    content.bottom = static_cast<std::int16_t>(windevsize.winbottom);
    content.right = static_cast<std::int16_t>(windevsize.winright);
    plot_window.emplace(content);
    view.winref = &*plot_window;
    plot_window->set_title(trimmed(window_name));
    plot_window->show();
    end_opening_if_asked_to_end();
    view.winport = plot_window->id();

    bounds_table(screen, *plot_window);
    text_line("Obtained Window Content: Collapsed => 0 ?    ");
    text_line("Obtained Window Port   : Collapsed => not 0 ?");
    text_line(kRule);
    text_line("Starting QZ context");
    menutail();

    plot_context.emplace(*plot_window);
    view.cgcontext = &*plot_context;
    plot_context->set_antialias(settings.aliasing == 1);
}

void scm2de()
{
    fill_uniform_cm_to_device(qzdevice::page_pixels_per_cm());
}

void intnewpage()
{
    static const routine_identity id("intnewpage", " 6.0", "17-03-2009");
    if (view.cgcontext == nullptr || view.winref == nullptr) return;
    qz::context& cg = *view.cgcontext;
    cg.synchronize();
    const qz::bounds r = view.winref->get_bounds(qz::region::port);
    // The page is the backing pixmap, whatever size another client gave the
    // window since (the size hints bind only a window manager): all of it is
    // cleared.
    const float width = static_cast<float>(view.winref->width());
    const float height = static_cast<float>(view.winref->height());

    submenuhead(id);
    textio::write(iocom.iuout, "(1x,43('-'))");
    textio::write(iocom.iuout, "(1x,'|',a17,'|',a5,'|',a5,'|',a5,'|',a5,'|')",
                  {"Domain", "Top", "Bottom", "Left", "Right"});
    constexpr std::string_view row = "(1x,'|',a17,'|',i4,1x,'|',i4,1x,'|',i4,1x,'|',i4,1x,'|')";
    textio::write(iocom.iuout, row,
                  {"Window Port", std::int32_t{r.top}, std::int32_t{r.bottom}, std::int32_t{r.left}, std::int32_t{r.right}});
    textio::write(iocom.iuout, row,
                  {"Quartz rectangle", nearest(height), nearest(0.0f), nearest(0.0f), nearest(width)});
    textio::write(iocom.iuout, "(1x,43('-'))");
    menutail();

    cg.clear_rect(0.0f, 0.0f, width, height);
    cg.set_fill_rgb(1.0f, 1.0f, 1.0f);
    cg.fill_rect(0.0f, 0.0f, width, height);
    cg.synchronize();
}

void intplend()
{
    static const routine_identity id("intplend", " 6.0", "17-03-2009");
    if (view.cgcontext != nullptr) view.cgcontext->synchronize();
    submenuhead(id);
    text_line("Ready to close the Quartz plot window");
    std::string answer(1, ' ');
    std::int32_t ierr = 0;
    inchar1(answer, "CR = Return to dispose of the plot", ierr);
    text_line("Ending QZ context");
    dispose_window();
    text_line("The plot window is closed");
    menutail();
}

void finish_plot_at_run_end() { dispose_window(); }
