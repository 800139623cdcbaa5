// The window program run as a user runs it, on an X server of the test's
// own: a console script typed line by line on its standard input, in a
// directory of its own.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "plot/int_qtz/tests/x_tunnel.h"
#include "plot/int_qtz/tests/xvfb_server.h"
#include "tests/support/process_state.h"
#include "projection/stereo/app/tests/running_program.h"
#include "tests/support/fixtures.h"
#include "tests/support/transcripts.h"

namespace {

namespace fs = std::filesystem;

using program_run::read_file;

// The window program, whose leak checker (in the sanitized build) is to pass
// over the font caches of fontconfig and cairo, named by the functions that
// fill them: the allocations are traced through the libraries' frames for that.
class running_program : public program_run::running_program {
public:
    explicit running_program(const fs::path& root)
        : program_run::running_program(root, QUARNELPLOT_QZ, environment(root))
    {
    }

private:
    static std::vector<std::string> environment(const fs::path& root)
    {
        fs::create_directories(root);
        const fs::path suppressions = root / "font_cache_leaks.supp";
        std::ofstream(suppressions) << kFontCacheLeakSuppressions;
        return program_run::with_options(
            {{"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + suppressions.string()},
             {"ASAN_OPTIONS", "fast_unwind_on_malloc=0"}});
    }
};

class QuarnelplotQz : public ::testing::Test {
protected:
    QuarnelplotQz()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("quarnelplot_qz_" + std::string(info->name()) + "_" +
                                             std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    ~QuarnelplotQz() override
    {
        if (!HasFailure()) fs::remove_all(root_);
    }

    fs::path root_;
};

const std::string kDisposeQuestion = " Enter CR = Return to dispose of the plot\n";

TEST_F(QuarnelplotQz, DrawsAPlaneLiveWaitsAtTheDisposeQuestionAndEndsWithStatus0)
{
    xvfb_server server(1440, 900);
    END_TEST_UNLESS_STARTED(server);
    Display* probe = open_probe();
    ASSERT_NE(probe, nullptr);

    running_program program(root_);
    ASSERT_TRUE(program.started());
    // The start banner's return; a plane, which opens the plot: the window
    // device's settings kept, its window name kept; then quit.
    program.type({"", "200", "", "", "9999"});
    ASSERT_TRUE(program.shows(kDisposeQuestion)) << program.transcript();

    // While the program waits, the window shows the plot: the run
    // information, the frame and the plane.
    const unsigned long window = first_mapped_window(probe);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(window_title(probe, window), "QZ Fit A4P");
    {
        const window_pixels pixels(probe, window);
        EXPECT_GT(pixels.dark_count(), 1000) << "the plot is drawn in the window";
        EXPECT_EQ(pixels.width(), 574);
        EXPECT_EQ(pixels.height(), 812);
    }

    program.type({""});
    program.end_input();
    EXPECT_EQ(program.status(), 0) << program.transcript();
    EXPECT_EQ(program.errors(), "");
    const std::string transcript = program.transcript();
    EXPECT_NE(transcript.find(" @ subroutine intplinit             v6.2 2019-01-28\n"), std::string::npos);
    EXPECT_NE(transcript.find(kDisposeQuestion + " New value =  \n"), std::string::npos);
    EXPECT_NE(transcript.find(" The plot window is closed\n"), std::string::npos);
    EXPECT_EQ(read_file(program.run_directory() / "wenda1_ini_u.txt"), " 1 1\n    \n");
    EXPECT_EQ(mapped_windows(probe), 0);
    close_probe(probe);
}

TEST_F(QuarnelplotQz, EndOfInputWithTheWindowOpenDisposesOfItSilentlyAndEndsWithStatus255)
{
    xvfb_server server(1440, 900);
    END_TEST_UNLESS_STARTED(server);
    Display* probe = open_probe();
    ASSERT_NE(probe, nullptr);

    running_program program(root_);
    ASSERT_TRUE(program.started());
    program.type({"", "200", "", ""});
    program.end_input();
    EXPECT_EQ(program.status(), 255);
    EXPECT_EQ(program.errors(), "");
    EXPECT_EQ(program.transcript().find(kDisposeQuestion), std::string::npos);
    EXPECT_EQ(mapped_windows(probe), 0);
    close_probe(probe);
}

TEST_F(QuarnelplotQz, WithoutDisplayTheFirstDrawingSaysSoAndEndsWithStatus255)
{
    const char* before = std::getenv("DISPLAY");
    const std::string kept = before == nullptr ? "" : before;
    unsetenv("DISPLAY");
    running_program program(root_);
    if (before != nullptr) setenv("DISPLAY", kept.c_str(), 1);
    ASSERT_TRUE(program.started());
    program.type({"", "200"});
    program.end_input();
    EXPECT_EQ(program.status(), 255);
    EXPECT_EQ(program.errors(), "");
    const std::string transcript = program.transcript();
    EXPECT_NE(transcript.find(
                  "\n ===> NO X DISPLAY FOR THE PLOT WINDOW (DISPLAY is not set): STOPPING EXECUTION\n"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("Default Settings"), std::string::npos) << "no question asked for the window";
    EXPECT_FALSE(fs::exists(program.run_directory() / "wenda1_ini_u.txt"));
}

// The dialogue of a transcript: what follows the start banner's pause, up to
// the end banner, where the date, the times and the machine are told.
std::string dialogue_of(const std::string& transcript)
{
    const auto begin = transcript.find(" @ subroutine trigoset ");
    const auto end = transcript.rfind(" @ PROGRAM quarnelplot\n");
    if (begin == std::string::npos || end == std::string::npos || end < begin) return transcript;
    return transcript.substr(begin, end - begin);
}

// The README's window session, answer for answer (keep the two alike): with
// the settings kept, the opening asks the window's name where the PostScript
// program asks the file's; the window, named as typed, shows the plane and
// its pole while the program waits at the menu, and stays until the Return
// that answers 20. The dialogue is the one of the case readme_window_example
// (QUARNEL_UPDATE_FIXTURES=1 writes it instead).
TEST_F(QuarnelplotQz, TheReadmeWindowSessionShowsItsPlotUntilTheCloseIsAnswered)
{
    xvfb_server server(1440, 900);
    END_TEST_UNLESS_STARTED(server);
    Display* probe = open_probe();
    ASSERT_NE(probe, nullptr);

    running_program program(root_);
    ASSERT_TRUE(program.started());
    program.type({"", "60", "30", "61", "20", "200", "", "bedding", "60", "300", "61", "70", "100", ""});
    // The symbol menu's choice kept, then the main menu waits.
    const std::string kept_symbols = " New value =            99\n";
    ASSERT_TRUE(program.shows(kept_symbols)) << program.transcript();
    ASSERT_TRUE(program.shows(" Enter your choice\n", program.transcript().find(kept_symbols))) << program.transcript();
    const unsigned long window = first_mapped_window(probe);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(window_title(probe, window), "bedding");
    {
        const window_pixels pixels(probe, window);
        EXPECT_GT(pixels.dark_count(), 1000) << "the plot is drawn in the window";
    }

    program.type({"20"});
    ASSERT_TRUE(program.shows(kDisposeQuestion)) << program.transcript();
    EXPECT_EQ(mapped_windows(probe), 1);
    program.type({"", "999", ""});
    program.end_input();
    EXPECT_EQ(program.status(), 0) << program.transcript();
    EXPECT_EQ(program.errors(), "");
    EXPECT_EQ(mapped_windows(probe), 0);
    EXPECT_EQ(read_file(program.run_directory() / "wenda1_ini_u.txt"), " 1 1\n    \n");
    const fs::path fixture = fs::path(QUARNEL_PROGRAM_FIXTURES) / "readme_window_example" / "dialogue.txt";
    const std::string dialogue = dialogue_of(program.transcript());
    if (fixtures::updating()) {
        fs::create_directories(fixture.parent_path());
        std::ofstream(fixture, std::ios::binary) << dialogue;
    } else {
        EXPECT_EQ(read_file(fixture), dialogue) << fixture;
    }
    close_probe(probe);
}

// ---- the window program under faults of its X server ---------------------------

namespace faults {

// The start banner's return, a plot opened with the window's settings and
// name kept, then a drawing that outlasts any test: great circles every
// degree between dips of -1e7 and 1e7.
const std::vector<std::string> kEndlessDrawing = {"", "10", "", "", "70", "1", "71", "-1e7", "1e7", "603"};

// Waits (20 seconds at most) until the program's window is on the screen:
// with every answer typed at once, the console lines are still gathered.
bool window_shown()
{
    Display* probe = open_probe();
    bool shown = false;
    for (int i = 0; i < 1000 && probe != nullptr && !shown; ++i) {
        shown = first_mapped_window(probe) != 0;
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close_probe(probe);
    return shown;
}

// Waits (a minute at most) until the program waits at the menu, every
// line typed taken: it waits to read its input, and the transcript, flushed
// before a wait, ends with the menu's question.
bool waits_at_menu(const running_program& program)
{
    return process_state::eventually([&] {
        return process_state::waits_for_input(program.pid()) && program.transcript().ends_with(" Enter your choice\n");
    });
}

// Waits (a minute at most) until the program's main thread sleeps in a
// wait that does not end: on a server that does not answer.
bool waits_on_the_server(const running_program& program)
{
    return process_state::eventually([&] { return process_state::asleep_in_one_wait(program.pid()); });
}

// Waits until the program has made so many writes, at the latest until the
// given time: a drawing makes one for each piece it shows, so many pieces
// shown. The number of writes reached; below it when the program stopped
// short.
long long writes_reached(const running_program& program, long long count,
                         std::chrono::steady_clock::time_point give_up)
{
    long long made = process_state::writes_made(program.pid());
    while (made >= 0 && made < count && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        made = process_state::writes_made(program.pid());
    }
    return made;
}

// Whether the process holds a socket: the window program's only one is its
// connection to the X server, opened or being opened.
bool holds_socket(pid_t pid)
{
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored)) {
        if (fs::read_symlink(entry.path(), ignored).string().rfind("socket:", 0) == 0) return true;
    }
    return false;
}

// Waits (20 seconds at most) until the process holds a socket.
bool connecting(pid_t pid)
{
    for (int i = 0; i < 1000; ++i) {
        if (holds_socket(pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Waits (20 seconds at most) until the connection whose requests the tunnel
// holds has read all that the server sent it.
bool all_read_through(const x_tunnel& tunnel)
{
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!tunnel.held_connection_read_all()) {
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits (20 seconds at most) until the tunnel has taken so many connections.
bool connections_came(const x_tunnel& tunnel, int count)
{
    for (int i = 0; i < 1000; ++i) {
        if (tunnel.accepted() >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const std::string kDisplayLost = " ===> THE DISPLAY IS LOST: STOPPING EXECUTION\n";
const std::string kDisplayNotAnswering = " ===> THE DISPLAY DOES NOT ANSWER: STOPPING EXECUTION\n";
const std::string kWindowGone = " ===> THE PLOT WINDOW IS GONE: STOPPING EXECUTION\n";

}  // namespace faults

TEST_F(QuarnelplotQz, MemoryStaysFlatDuringALongDrawing)
{
    xvfb_server server(1440, 900);
    END_TEST_UNLESS_STARTED(server);
    // The sanitized build would hold what is freed back (up to 256 MB) before
    // reusing it; here it is reused at once.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string kept_options = options == nullptr ? "" : options;
    setenv("ASAN_OPTIONS", "quarantine_size_mb=0", 1);
    running_program program(root_);
    if (options == nullptr) {
        unsetenv("ASAN_OPTIONS");
    } else {
        setenv("ASAN_OPTIONS", kept_options.c_str(), 1);
    }
    ASSERT_TRUE(program.started());
    program.type(faults::kEndlessDrawing);
    ASSERT_TRUE(faults::window_shown());
    // Measured over a number of pieces drawn, each shown by one write to the
    // server, however slow the machine: every copy of the page to the window
    // once left an event unread, some 0.35 kB, 4 MB over these pieces. The
    // first pieces come while the program still settles in. Drawn in half a
    // minute on a machine loaded at three jobs a core; a drawing that stops
    // fails within the bound of the whole test.
    const long long settled = 4000;
    const long long pieces = 12000;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(100);
    ASSERT_GE(faults::writes_reached(program, settled, give_up), settled) << "the drawing goes on";
    const long before = process_state::resident_kib(program.pid());
    ASSERT_GE(faults::writes_reached(program, settled + pieces, give_up), settled + pieces) << "the drawing goes on";
    const long after = process_state::resident_kib(program.pid());
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, 2048) << before << " kB, then " << after << " kB";
}

TEST_F(QuarnelplotQz, ADisplayLostDuringADrawingEndsTheRunWithItsLinesAndStatus255)
{
    const struct {
        const char* how;
        void (*lose)(xvfb_server& server);
    } cases[] = {
        {"the server killed", [](xvfb_server& server) { server.signal(SIGKILL); }},
        {"the window killed",
         [](xvfb_server&) {
             Display* probe = open_probe();
             kill_client_of(probe, first_mapped_window(probe));
             close_probe(probe);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        xvfb_server server(1440, 900);
        END_TEST_UNLESS_STARTED(server);
        std::string directory = c.how;
        std::replace(directory.begin(), directory.end(), ' ', '_');
        running_program program(root_ / directory);
        ASSERT_TRUE(program.started());
        // Everything but the net's command, which is typed once the program
        // waits for it at the menu: the display is lost during the drawing,
        // however slow the machine.
        const std::vector<std::string> setup(faults::kEndlessDrawing.begin(), faults::kEndlessDrawing.end() - 1);
        program.type(setup);
        ASSERT_TRUE(faults::waits_at_menu(program)) << program.transcript();
        const long long at_menu = process_state::writes_made(program.pid());
        program.type({faults::kEndlessDrawing.back()});
        // The drawing under way: a hundred pieces shown.
        ASSERT_GE(faults::writes_reached(program, at_menu + 100, std::chrono::steady_clock::now() + std::chrono::seconds(20)),
                  at_menu + 100);
        c.lose(server);
        EXPECT_EQ(program.status(), 255);
        EXPECT_EQ(program.errors(), "") << "no message of Xlib's own";
        // Every line gathered is flushed: the last menu, its answer, the
        // report once.
        const std::string transcript = program.transcript();
        EXPECT_NE(transcript.find(" great circle limited ....603\n"), std::string::npos) << transcript;
        EXPECT_TRUE(faults::ends_with(transcript, " New value =           603\n" + transcript::kDots +
                                                      faults::kDisplayLost))
            << transcript.substr(transcript.size() - std::min<std::size_t>(transcript.size(), 300));
        EXPECT_EQ(transcript.find(faults::kDisplayLost), transcript.rfind(faults::kDisplayLost));
    }
}

// The server does not answer: stopped during a drawing or before the
// opening, or, through a tunnel, the repaint connection's handshake never
// answered while the window opens.
TEST_F(QuarnelplotQz, OneInterruptEndsTheRunWithinSecondsWhileTheServerDoesNotAnswer)
{
    using clock = std::chrono::steady_clock;
    enum class stall { server_during_drawing, server_before_opening, second_connection };
    const struct {
        const char* when;
        stall how;
    } cases[] = {
        {"during a drawing", stall::server_during_drawing},
        {"at the opening", stall::server_before_opening},
        {"the second connection never answered", stall::second_connection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        xvfb_server server(1440, 900);
        END_TEST_UNLESS_STARTED(server);
        std::optional<x_tunnel> tunnel;
        if (c.how == stall::second_connection) {
            tunnel.emplace(server.display_name(),
                           std::vector{x_tunnel::treatment::forward, x_tunnel::treatment::stall});
            ASSERT_FALSE(tunnel->display_name().empty()) << tunnel->failure();
        }
        std::string directory = c.when;
        std::replace(directory.begin(), directory.end(), ' ', '_');
        running_program program(root_ / directory);
        ASSERT_TRUE(program.started());
        switch (c.how) {
            case stall::server_during_drawing:
                program.type(faults::kEndlessDrawing);
                ASSERT_TRUE(faults::window_shown());
                server.signal(SIGSTOP);
                break;
            case stall::server_before_opening:
                server.signal(SIGSTOP);
                program.type({"", "10"});
                ASSERT_TRUE(faults::connecting(program.pid()));
                break;
            case stall::second_connection:
                program.type({"", "10", "", ""});
                ASSERT_TRUE(faults::connections_came(*tunnel, 2));
                break;
        }
        ASSERT_TRUE(faults::waits_on_the_server(program)) << program.transcript();
        const clock::time_point interrupted = clock::now();
        program.send(SIGINT);
        EXPECT_EQ(program.status(), 255);
        // Ended by the cut at the give-up time, about a second after the
        // interrupt, with its line: not by the last resort, whose line would
        // be on standard error, five seconds after it. A hang fails here.
        EXPECT_LT(clock::now() - interrupted, std::chrono::seconds(20));
        EXPECT_EQ(program.errors(), "");
        const std::string transcript = program.transcript();
        EXPECT_TRUE(faults::ends_with(transcript, faults::kDisplayNotAnswering))
            << transcript.substr(transcript.size() - std::min<std::size_t>(transcript.size(), 300));
    }
}

// A loss that no request of the main thread meets: the first connection
// dropped, through a tunnel, once the server answered its handshake, inside
// the opening; the window destroyed by a window manager instead of being
// mapped, while the opening waits for it to be on the screen; the window
// destroyed, or the server killed, while the run waits at the menu with no
// further answer coming. The run ends by itself, with every
// line it gathered.
TEST_F(QuarnelplotQz, ALossAtTheOpeningOrWhileTheRunWaitsEndsItByItselfWithItsLinesAndStatus255)
{
    using clock = std::chrono::steady_clock;
    const std::string menu_question = " Enter your choice\n";
    enum class moment { inside_the_opening, as_the_window_is_shown, at_the_menu };
    const struct {
        const char* how;
        moment when;
        void (*lose)(xvfb_server& server);  // at the menu
        const std::string& line;
    } cases[] = {
        {"the connection dropped after the handshake", moment::inside_the_opening, nullptr, faults::kDisplayLost},
        {"the window destroyed as it is shown", moment::as_the_window_is_shown, nullptr, faults::kWindowGone},
        {"the window destroyed at the menu", moment::at_the_menu,
         [](xvfb_server&) {
             Display* probe = open_probe();
             destroy_window(probe, first_mapped_window(probe));
             close_probe(probe);
         },
         faults::kWindowGone},
        {"the server killed at the menu", moment::at_the_menu, [](xvfb_server& server) { server.signal(SIGKILL); },
         faults::kDisplayLost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        xvfb_server server(1440, 900);
        END_TEST_UNLESS_STARTED(server);
        std::optional<x_tunnel> tunnel;
        if (c.when == moment::inside_the_opening) {
            tunnel.emplace(server.display_name(), std::vector{x_tunnel::treatment::drop_after_handshake});
            ASSERT_FALSE(tunnel->display_name().empty()) << tunnel->failure();
        }
        std::string directory = c.how;
        std::replace(directory.begin(), directory.end(), ' ', '_');
        running_program program(root_ / directory);
        ASSERT_TRUE(program.started());
        std::string expected_end;
        clock::time_point lost = clock::now();
        if (c.when == moment::as_the_window_is_shown) {
            Display* probe = open_probe();
            ASSERT_NE(probe, nullptr);
            manage_windows(probe);
            program.type({"", "10", "", ""});
            const bool destroyed = destroy_next_window_to_map(probe);
            lost = clock::now();
            close_probe(probe);
            ASSERT_TRUE(destroyed);
            expected_end = " New value = QZ Fit A4P                         \n" + transcript::kDots + c.line;
        } else if (c.when == moment::inside_the_opening) {
            program.type({"", "10"});
            expected_end = " New value =            10\n" + transcript::kDots + c.line;
        } else {
            program.type({"", "10", "", ""});
            ASSERT_TRUE(faults::waits_at_menu(program)) << program.transcript();
            lost = clock::now();
            c.lose(server);
            expected_end = menu_question + c.line;
        }
        // The run ends by itself, with no answer typed; a hang fails here.
        EXPECT_EQ(program.status(), 255);
        EXPECT_LT(clock::now() - lost, std::chrono::seconds(20)) << "the run ends by itself";
        EXPECT_EQ(program.errors(), "") << "no message of Xlib's own";
        const std::string transcript = program.transcript();
        EXPECT_NE(transcript.find(menu_question), std::string::npos) << transcript;
        EXPECT_TRUE(faults::ends_with(transcript, expected_end))
            << transcript.substr(transcript.size() - std::min<std::size_t>(transcript.size(), 300));
        EXPECT_EQ(transcript.find(c.line), transcript.rfind(c.line));
    }
}

// The repaint connection stalled one way, through a tunnel: the server no
// longer reads its requests but still sends it events, and a flood of
// exposes, each answered by a copy, fills its socket (a few hundred copies
// at most fill a local socket nobody reads) while the run waits at the
// close's question. The close then goes on, and an interrupt ends the run
// as at any answer.
TEST_F(QuarnelplotQz, ARepaintConnectionStalledOneWayHoldsUpNeitherTheCloseNorAnInterrupt)
{
    using clock = std::chrono::steady_clock;
    const struct {
        const char* how;
        bool interrupted;  // else the close is answered
    } cases[] = {
        {"the close answered", false},
        {"an interrupt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        xvfb_server server(1440, 900);
        END_TEST_UNLESS_STARTED(server);
        x_tunnel tunnel(server.display_name(),
                        std::vector{x_tunnel::treatment::forward, x_tunnel::treatment::requests_held_later});
        ASSERT_FALSE(tunnel.display_name().empty()) << tunnel.failure();
        std::string directory = c.how;
        std::replace(directory.begin(), directory.end(), ' ', '_');
        running_program program(root_ / directory);
        ASSERT_TRUE(program.started());
        program.type({"", "10", "", "", "20"});
        ASSERT_TRUE(program.shows(kDisposeQuestion)) << program.transcript();
        ASSERT_TRUE(process_state::eventually([&] { return process_state::waits_for_input(program.pid()); }));
        Display* probe = open_probe();
        ASSERT_NE(probe, nullptr);
        tunnel.hold_requests();
        // One at a time, each read before the next comes, so that each is
        // answered by a copy of its own while the socket has room, however
        // loaded the machine. The repaint thread goes on reading them when
        // it has none.
        const unsigned long window = first_mapped_window(probe);
        for (int i = 0; i < 1000; ++i) {
            send_exposes(probe, window, 1);
            ASSERT_TRUE(faults::all_read_through(tunnel)) << "the expose " << i << " is read";
        }
        close_probe(probe);

        const clock::time_point asked = clock::now();
        int status = 0;
        if (c.interrupted) {
            program.send(SIGINT);
            status = program.status();
        } else {
            program.type({""});
            EXPECT_TRUE(program.shows(" The plot window is closed\n")) << program.transcript();
            program.type({"999", ""});
            program.end_input();
            status = program.status();
        }
        // Neither waits for the repaint connection: the close goes on to the
        // end of the run, and the interrupt ends it with its own line, not
        // with the last resort's five seconds later on standard error. A
        // hang fails here.
        EXPECT_LT(clock::now() - asked, std::chrono::seconds(20));
        EXPECT_EQ(status, c.interrupted ? 255 : 0);
        EXPECT_EQ(program.errors(), "");
        if (c.interrupted) {
            const std::string transcript = program.transcript();
            const std::string interrupted = " ===> INTERRUPTED (SIGINT): STOPPING EXECUTION\n";
            EXPECT_TRUE(faults::ends_with(transcript, kDisposeQuestion + interrupted))
                << transcript.substr(transcript.size() - std::min<std::size_t>(transcript.size(), 300));
        }
    }
}

}  // namespace
