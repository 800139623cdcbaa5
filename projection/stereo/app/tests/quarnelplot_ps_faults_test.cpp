// The PostScript program under the faults a Unix program meets: an input
// without end or left non-blocking, outputs that stop taking what is
// written, signals that come in bursts or were ignored by whoever started
// it, a file-size limit, its own transcript or answers as the plot file.
// Whatever comes, the run ends in time, says why, and leaves the plot whole
// wherever its file can still be written.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process_state.h"
#include "tests/support/unprivileged.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kTrailer = "showpage\n%%End Page\n%%Trailer\n%%Pages:   1\n%%EOF\n";
const std::string kInterrupted = " ===> INTERRUPTED (SIGINT): STOPPING EXECUTION\n";
const std::string kCouldNotWrite = " ===> COULD NOT WRITE THE POSTSCRIPT PLOT FILE ";
const std::string kConsoleLost = " ===> COULD NOT WRITE THE CONSOLE OUTPUT ";
const std::string kLastResort = " ===> THE RUN DID NOT END IN TIME: STOPPING EXECUTION\n";

// How long a test waits for a run to end: only a hang fails it. A run given
// its answers ends in a few seconds on a machine loaded at three jobs a
// core; an interrupted one ends within about a second of the interrupt (its
// waits give up 0.9 s after it), and what holds it longer meets the last
// resort 5 s after the interrupt, whose line the tests look for.
constexpr auto kRunEnds = 30s;

// A net of millions of great circles: a drawing that goes on for hours.
const std::vector<std::string> kEndlessNet{"", "10", "", "", "70", "1", "71", "-1e7", "1e7", "603"};

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string typed(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

std::uintmax_t size_of(const fs::path& path)
{
    std::error_code missing;
    const auto bytes = fs::file_size(path, missing);
    return missing ? 0 : bytes;
}

// Ghostscript's complaints about a file, empty when it renders.
std::string rendering_errors(const fs::path& file)
{
    const fs::path log = file.parent_path() / "gs.txt";
    const int raw = std::system(("'" QUARNEL_GHOSTSCRIPT "' -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" +
                                 file.string() + "' >'" + log.string() + "' 2>&1")
                                    .c_str());
    const std::string said = read_file(log);
    fs::remove(log);
    return raw == 0 ? said : "exit status " + std::to_string(raw) + ": " + said;
}

// The program started by a shell that first runs the prelude (a ulimit, the
// signals to ignore), in a folder of its own, with the given descriptors as
// its standard input and output (-1: started without one); its errors go to
// a file. The command line may start with a runner (unprivileged.h).
class program_under_fault {
public:
    program_under_fault(const fs::path& root, const std::string& prelude, int input, int output,
                        const std::string& runner = "")
        : root_(root)
    {
        fs::create_directories(run_directory());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input, 0);
        if (output >= 0) {
            posix_spawn_file_actions_adddup2(&actions, output, 1);
        } else {
            posix_spawn_file_actions_addclose(&actions, 1);
        }
        const std::string errors = (root_ / "errors.txt").string();
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, run_directory().c_str());
        std::string script = prelude + "\nexec " + runner + "'" QUARNELPLOT_PS "'";
        char shell[] = "/bin/sh";
        char option[] = "-c";
        char* argv[] = {shell, option, script.data(), nullptr};
        if (posix_spawn(&pid_, shell, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The shell becomes the program; it must have done so before a
        // signal is sent. A short run may have ended by then.
        if (pid_ > 0) {
            process_state::eventually([this] { return runs_program() || process_state::state_of(pid_) == 'Z'; });
        }
    }
    program_under_fault(const program_under_fault&) = delete;
    program_under_fault& operator=(const program_under_fault&) = delete;
    ~program_under_fault()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    pid_t pid() const { return pid_; }
    fs::path run_directory() const { return root_ / "run"; }
    std::string errors() const { return read_file(root_ / "errors.txt"); }
    void send(int signal_number) const { kill(pid_, signal_number); }

    // The exit status once the program ends, within the time given; -1
    // when it has not ended by then or was killed.
    int status_within(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0) {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            }
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(5ms);
        }
        return -1;
    }

private:
    bool runs_program() const
    {
        std::error_code error;
        const fs::path image = fs::read_symlink("/proc/" + std::to_string(pid_) + "/exe", error);
        return !error && image.filename() == fs::path(QUARNELPLOT_PS).filename();
    }

    fs::path root_;
    pid_t pid_ = -1;
};

class QuarnelplotPsFaults : public ::testing::Test {
protected:
    QuarnelplotPsFaults()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("quarnelplot_ps_fault_" + std::string(info->name()) + "_" +
                                             std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "run");
    }
    ~QuarnelplotPsFaults() override
    {
        for (const int fd : descriptors_) ::close(fd);
        if (!HasFailure()) fs::remove_all(root_);
    }

    int keep(int fd)
    {
        descriptors_.push_back(fd);
        return fd;
    }
    int file_for_reading(const std::string& text)
    {
        const fs::path path = root_ / "script.txt";
        std::ofstream(path, std::ios::binary) << text;
        return keep(::open(path.c_str(), O_RDONLY));
    }
    int file_for_writing(const fs::path& path)
    {
        return keep(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    }
    fs::path transcript() const { return root_ / "transcript.txt"; }
    fs::path plot() const { return root_ / "run" / "quarnel_plot.ps"; }

    // Waits until the plot file holds the given number of bytes.
    bool plot_grows_to(std::uintmax_t bytes) const
    {
        return process_state::eventually([&] { return size_of(plot()) >= bytes; });
    }

    fs::path root_;
    std::vector<int> descriptors_;
};

// A console line without end (the input is /dev/zero) is cut as a file line
// is: the memory stays flat, and an interrupt ends the read at once.
TEST_F(QuarnelplotPsFaults, AnEndlessConsoleLineKeepsTheMemoryFlatAndEndsAtAnInterrupt)
{
    program_under_fault program(root_, "", keep(::open("/dev/zero", O_RDONLY)), file_for_writing(transcript()));
    // Measured over what the program reads, from a point where it reads its
    // line: its start-up, which a loaded machine draws out, is over by then.
    constexpr long long kMiB = 1 << 20;
    const auto has_read = [&](long long bytes) { return process_state::bytes_read(program.pid()) >= bytes; };
    ASSERT_TRUE(process_state::eventually([&] { return has_read(16 * kMiB); })) << "the program does not read its input";
    const long long first = process_state::bytes_read(program.pid());
    const long before = process_state::resident_kib(program.pid());
    ASSERT_TRUE(process_state::eventually([&] { return has_read(first + 256 * kMiB); }))
        << "the program stopped reading its input";
    const long after = process_state::resident_kib(program.pid());
    EXPECT_GT(before, 0);
    EXPECT_LT(after - before, 4096) << "KiB grown while 256 MiB of the line were read";
    program.send(SIGINT);
    EXPECT_EQ(program.status_within(kRunEnds), 255);
    EXPECT_TRUE(read_file(transcript()).ends_with(kInterrupted));
    EXPECT_EQ(program.errors(), "") << "the read did not end at the interrupt";
}

// An input pipe left non-blocking by whoever started the program is waited
// on: the answers that come later are read, and the plane drawn.
TEST_F(QuarnelplotPsFaults, ANonBlockingInputIsWaitedOn)
{
    int answers[2];
    ASSERT_EQ(::pipe(answers), 0);
    keep(answers[0]);
    const int typing = keep(answers[1]);
    ::fcntl(answers[0], F_SETFL, ::fcntl(answers[0], F_GETFL) | O_NONBLOCK);
    program_under_fault program(root_, "", answers[0], file_for_writing(transcript()));
    ASSERT_TRUE(process_state::eventually([&] { return process_state::waits_on_descriptor(program.pid()); }))
        << "the program does not wait for its input";
    const std::string text = typed({"", "200", "", "", "9999", ""});
    ASSERT_EQ(::write(typing, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    EXPECT_EQ(program.status_within(kRunEnds), 0);
    EXPECT_TRUE(read_file(plot()).ends_with(kTrailer));
}

// A named pipe as the plot file, whose reader quits after 1,000 bytes: the
// next write fails and is reported as a failed write, at once.
TEST_F(QuarnelplotPsFaults, APlotPipeWhoseReaderQuitsIsAFailedWrite)
{
    const fs::path pipe = root_ / "run" / "p.ps";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader is there before the program opens the pipe, which it would
    // refuse without one.
    const int end = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(end, 0);
    std::thread reader([end] {
        char bytes[1000];
        std::size_t got = 0;
        pollfd written{end, POLLIN, 0};
        while (got < sizeof bytes && ::poll(&written, 1, 60'000) == 1) {
            const ssize_t count = ::read(end, bytes, sizeof bytes - got);
            if (count == 0 || (count < 0 && errno != EAGAIN)) break;
            if (count > 0) got += static_cast<std::size_t>(count);
        }
        ::close(end);
    });
    program_under_fault program(root_, "", file_for_reading(typed({"", "18", "p.ps", "600", "", "", "9999", ""})),
                                file_for_writing(transcript()));
    EXPECT_EQ(program.status_within(kRunEnds), 255);
    reader.join();
    const std::string shown = read_file(transcript());
    EXPECT_NE(shown.find(kCouldNotWrite + pipe.string() + " ===> STOPPING EXECUTION\n"), std::string::npos)
        << shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 400));
    EXPECT_EQ(program.errors(), "");
}

// A console output that no one reads, or a terminal whose reader took the
// first lines and then stopped (a frozen terminal emulator, a pager that
// stopped), holds back neither the plot (its lines go to the file before the
// console's) nor the end of the run: a signal ends it within seconds, the
// plot finished, the console's loss and the interrupt told on standard
// error. So too where the terminal cannot be opened again to be written
// without blocking (the master side of a pseudo-terminal; another user's
// terminal, as after su) and a write blocks in the system: the plot holds
// the drawing while it blocks, and no write outlives the run's give-up time.
// A master side whose terminal every process has closed will never be read:
// with no signal at all, the console is told lost while a write blocks, and
// the run goes on to the end of its input without it.
TEST_F(QuarnelplotPsFaults, AConsoleNoOneReadsHoldsBackNeitherThePlotNorTheEnd)
{
    enum class given { pipe, terminal_drained_once, terminal_master, terminal_closed, another_users_terminal };
    const struct {
        const char* name;
        given console;
        int signal_number;  // 0: none, the terminal is closed instead
        int runs;           // the blocking write meets the signal at one point or another
    } cases[] = {
        {"a pipe never read", given::pipe, SIGTERM, 1},
        {"a terminal drained once", given::terminal_drained_once, SIGTERM, 1},
        {"a pseudo-terminal's master side never read", given::terminal_master, SIGINT, 3},
        {"a pseudo-terminal's master side whose terminal is closed", given::terminal_closed, 0, 1},
        // last: it needs root, to run the program as another user
        {"another user's terminal never read", given::another_users_terminal, SIGINT, 3},
    };
    const fs::path run = root_ / "run";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool as_nobody = c.console == given::another_users_terminal;
        if (as_nobody && ::geteuid() != 0) GTEST_SKIP() << c.name << " needs root, to run the program as nobody";
        if (as_nobody) fs::permissions(run, fs::perms::all);
        for (int attempt = 0; attempt < c.runs; ++attempt) {
            int console = -1;
            int other_end = -1;
            if (c.console == given::pipe) {
                int ends[2];
                ASSERT_EQ(::pipe(ends), 0);
                other_end = keep(ends[0]);
                console = keep(ends[1]);
            } else {
                const int master = keep(::posix_openpt(O_RDWR | O_NOCTTY));
                ASSERT_GE(master, 0);
                ASSERT_EQ(::grantpt(master), 0);
                ASSERT_EQ(::unlockpt(master), 0);
                // root's, mode 0620: another user may not open it again
                const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
                ASSERT_GE(terminal, 0);
                if (c.console != given::terminal_closed) keep(terminal);
                const bool master_side = c.console == given::terminal_master || c.console == given::terminal_closed;
                console = master_side ? master : terminal;
                other_end = master_side ? terminal : master;
            }
            std::vector<std::string> lines{"", "200", "", ""};
            lines.insert(lines.end(), 300, "200");
            fs::remove(plot());
            program_under_fault program(root_, "", file_for_reading(typed(lines)), console,
                                        as_nobody ? unprivileged::command_prefix() : "");
            if (c.console == given::terminal_drained_once) {
                pollfd shown{other_end, POLLIN, 0};
                ASSERT_EQ(::poll(&shown, 1, 20000), 1);
                char drained[4096];
                ASSERT_GT(::read(other_end, drained, sizeof drained), 0);
            }
            ASSERT_TRUE(plot_grows_to(1000)) << "the plot is held back";
            ASSERT_TRUE(process_state::eventually([&] { return process_state::waits_on_descriptor(program.pid()); }))
                << "the program does not wait for its console";
            if (c.signal_number == 0) {
                ::close(other_end);
            } else {
                program.send(c.signal_number);
            }
            // The run gives the stuck console up under a second after the
            // signal, or at once when its terminal is closed: it ends by
            // itself, with the signal's line (or the end of its input) last,
            // not at the last resort.
            EXPECT_EQ(program.status_within(kRunEnds), 255);
            EXPECT_TRUE(read_file(plot()).ends_with(kTrailer));
            EXPECT_EQ(rendering_errors(plot()), "");
            const std::string told = program.errors();
            EXPECT_TRUE(told.starts_with(kConsoleLost)) << told;
            const std::string last = c.signal_number == 0 ? " ===> END OF CONSOLE INPUT: STOPPING EXECUTION\n"
                                     : std::string(" ===> INTERRUPTED (") +
                                           (c.signal_number == SIGINT ? "SIGINT" : "SIGTERM") +
                                           "): STOPPING EXECUTION\n";
            EXPECT_TRUE(told.ends_with(last)) << told;
        }
    }
}

// A run stopped (Ctrl-Z, SIGSTOP) while it ends after an interrupt gets
// back the time it was stopped, and only that: continued later than the last
// resort would have come, it ends by itself; stopped and continued ten times
// a second without end, as a CPU limiter does, it still ends after about a
// second of running. Either way the plot is finished, with no last-resort
// line.
TEST_F(QuarnelplotPsFaults, ARunStoppedWhileItEndsGetsBackTheTimeItWasStopped)
{
    const struct {
        const char* name;
        bool limiter;  // else stopped once, for six seconds
    } cases[] = {{"stopped once, longer than the last resort's time", false},
                 {"a limiter's stops, on a terminal's master side never read", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int console = -1;
        if (c.limiter) {
            console = keep(::posix_openpt(O_RDWR | O_NOCTTY));
            ASSERT_GE(console, 0);
            ASSERT_EQ(::grantpt(console), 0);
            ASSERT_EQ(::unlockpt(console), 0);
            ASSERT_GE(keep(::open(::ptsname(console), O_RDWR | O_NOCTTY | O_CLOEXEC)), 0);
        } else {
            int ends[2];
            ASSERT_EQ(::pipe(ends), 0);
            keep(ends[0]);
            console = keep(ends[1]);
        }
        std::vector<std::string> lines{"", "200", "", ""};
        lines.insert(lines.end(), 300, "200");
        fs::remove(plot());
        program_under_fault program(root_, "", file_for_reading(typed(lines)), console);
        ASSERT_TRUE(plot_grows_to(1000));
        const pid_t pid = program.pid();
        ASSERT_TRUE(process_state::eventually([&] { return process_state::waits_on_descriptor(pid); }))
            << "the program does not wait for its console";
        program.send(SIGINT);
        // The run has taken the interrupt once the signal no longer waits and
        // the run waits again, until its give-up time: it is ending. Stopped
        // then, it is stopped while it ends.
        ASSERT_TRUE(process_state::eventually([&] {
            return !process_state::signal_pending(pid, SIGINT) && process_state::waits_on_descriptor(pid);
        })) << "the program did not take the interrupt";
        int status = -1;
        if (c.limiter) {
            // Until the run ends: about a second of running, two seconds of
            // these cycles. A run that each continue gave its whole time
            // again would never end.
            const auto interrupted = std::chrono::steady_clock::now();
            while ((status = program.status_within(50ms)) == -1 &&
                   std::chrono::steady_clock::now() - interrupted < kRunEnds) {
                program.send(SIGSTOP);
                std::this_thread::sleep_for(50ms);
                program.send(SIGCONT);
            }
        } else {
            program.send(SIGSTOP);
            ASSERT_TRUE(process_state::eventually([&] { return process_state::state_of(pid) == 'T'; }))
                << "the run was not stopped while it ended";
            // Stopped longer than the last resort's 5 s.
            std::this_thread::sleep_for(std::chrono::seconds(6));
            program.send(SIGCONT);
            status = program.status_within(kRunEnds);
        }
        EXPECT_EQ(status, 255);
        EXPECT_TRUE(read_file(plot()).ends_with(kTrailer));
        EXPECT_EQ(rendering_errors(plot()), "");
        const std::string told = program.errors();
        EXPECT_EQ(told.find(kLastResort), std::string::npos) << told;
        EXPECT_TRUE(told.ends_with(kInterrupted)) << told;
    }
}

// A console output that cannot be written (a full disk, a reader gone, a
// descriptor open only for reading, none at all) is told once on standard
// error; the run goes on, since the plot is what matters, and its status
// tells of the loss. The descriptor's own file is not opened again to be
// written where the descriptor may not write: the read end of the answers'
// pipe would give the run its own lines as answers. A standard output the
// program was started without is told so; no plot file takes its place.
TEST_F(QuarnelplotPsFaults, AFailedConsoleOutputIsToldOnceAndTheRunGoesOn)
{
    enum class given { full_device, reader_gone, read_end, closed };
    const struct {
        const char* name;
        given console;
    } cases[] = {{"/dev/full", given::full_device},
                 {"a pipe whose reader is gone", given::reader_gone},
                 {"the read end of a pipe", given::read_end},
                 {"closed", given::closed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int console = -1;
        std::string shown_as = "/dev/full";
        if (c.console == given::closed) {
            shown_as = "(STANDARD OUTPUT CLOSED)";
        } else if (c.console != given::full_device) {
            int ends[2];
            ASSERT_EQ(::pipe(ends), 0);
            const bool read_end = c.console == given::read_end;
            ::close(ends[read_end ? 1 : 0]);
            console = keep(ends[read_end ? 0 : 1]);
            struct stat pipe {};
            ASSERT_EQ(::fstat(console, &pipe), 0);
            shown_as = "pipe:[" + std::to_string(pipe.st_ino) + "]";
        } else {
            console = keep(::open("/dev/full", O_WRONLY));
        }
        fs::remove(plot());
        program_under_fault program(root_, "", file_for_reading(typed({"", "200", "", "", "200", "9999", ""})),
                                    console);
        EXPECT_EQ(program.status_within(kRunEnds), 255);
        EXPECT_EQ(program.errors(),
                  " ===> COULD NOT WRITE THE CONSOLE OUTPUT " + shown_as + " ===> CONTINUING WITHOUT IT\n");
        EXPECT_TRUE(read_file(plot()).ends_with(kTrailer));
    }
}

// Signals that come in a burst while the run finishes its plot (a closed
// terminal sends two hang-ups) no longer kill it: the plot keeps its end.
TEST_F(QuarnelplotPsFaults, ABurstOfSignalsDuringALongDrawingLeavesTheTrailer)
{
    program_under_fault program(root_, "", file_for_reading(typed(kEndlessNet)), file_for_writing(transcript()));
    ASSERT_TRUE(plot_grows_to(1000000)) << "the net is not being drawn";
    for (const int signal_number : {SIGHUP, SIGHUP, SIGINT, SIGTERM}) {
        program.send(signal_number);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(program.status_within(kRunEnds), 255);
    EXPECT_EQ(program.errors(), "") << "the run did not end by itself";
    const std::string drawn = read_file(plot());
    EXPECT_TRUE(drawn.ends_with(kTrailer)) << drawn.substr(drawn.size() - std::min<std::size_t>(drawn.size(), 200));
    EXPECT_EQ(rendering_errors(plot()), "");
}

// Under nohup, or as a background job of a script, a hang-up or an interrupt
// is ignored when the program starts: it stays ignored, and the run draws
// what it is given.
TEST_F(QuarnelplotPsFaults, SignalsIgnoredAtStartStayIgnored)
{
    int answers[2];
    ASSERT_EQ(::pipe(answers), 0);
    keep(answers[0]);
    const int typing = keep(answers[1]);
    program_under_fault program(root_, "trap '' HUP INT", answers[0], file_for_writing(transcript()));
    const std::string first = typed({"", "200", "", ""});
    ASSERT_EQ(::write(typing, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    ASSERT_TRUE(plot_grows_to(1000));
    const pid_t pid = program.pid();
    const auto waits_for_answers = [&] { return process_state::waits_on_descriptor(pid); };
    ASSERT_TRUE(process_state::eventually(waits_for_answers)) << "the program does not wait for its answers";
    program.send(SIGHUP);
    program.send(SIGINT);
    // Taken or dropped, and the program waits for its answers still.
    ASSERT_TRUE(process_state::eventually([&] {
        return !process_state::signal_pending(pid, SIGHUP) && !process_state::signal_pending(pid, SIGINT) &&
               waits_for_answers();
    })) << "the run ended at a signal ignored at its start";
    const std::string rest = typed({"200", "9999", ""});
    ASSERT_EQ(::write(typing, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    EXPECT_EQ(program.status_within(kRunEnds), 0);
    EXPECT_TRUE(read_file(plot()).ends_with(kTrailer));
}

// A file-size limit reached is a failed write, reported as a full disk is,
// not a silent death. Where the console output is lost already, the report
// goes to standard error too.
TEST_F(QuarnelplotPsFaults, AFileSizeLimitIsReportedAsAFailedWrite)
{
    for (const bool console_lost : {false, true}) {
        SCOPED_TRACE(console_lost ? "the console output /dev/full" : "the console output a file");
        fs::remove(plot());
        program_under_fault program(
            root_, "ulimit -f 1000", file_for_reading(typed(kEndlessNet)),
            console_lost ? keep(::open("/dev/full", O_WRONLY)) : file_for_writing(transcript()));
        EXPECT_EQ(program.status_within(kRunEnds), 255);
        const std::string report = kCouldNotWrite + fs::canonical(plot()).string() + " ===> STOPPING EXECUTION\n";
        if (console_lost) {
            EXPECT_EQ(program.errors(), kConsoleLost + "/dev/full ===> CONTINUING WITHOUT IT\n" + report);
        } else {
            const std::string shown = read_file(transcript());
            EXPECT_NE(shown.find(report), std::string::npos)
                << shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 400));
            EXPECT_EQ(program.errors(), "");
        }
    }
}

// The console's own files are no plot file: its output's file, the file its
// answers come from, their pipe named /dev/stdin, standard error's file. The
// opening is refused before anything is cut, and another name asked for, as
// for a file another run writes.
TEST_F(QuarnelplotPsFaults, TheConsoleFilesAreRefusedAsThePlotFile)
{
    const struct {
        const char* why;
        const char* plot_name;  // typed; empty: the default, quarnel_plot.ps, where the transcript goes
        bool piped;             // the answers come through a pipe, not from script.txt
        const char* reason;
    } cases[] = {
        {"the transcript", "", false, " ===> THE CONSOLE OUTPUT GOES TO THIS FILE\n"},
        {"the answers' file", "../script.txt", false, " ===> THE CONSOLE INPUT COMES FROM THIS FILE\n"},
        {"the answers' pipe", "/dev/stdin", true, " ===> THE CONSOLE INPUT COMES FROM THIS FILE\n"},
        {"standard error's file", "../errors.txt", false, " ===> STANDARD ERROR GOES TO THIS FILE\n"},
    };
    const fs::path other = root_ / "run" / "other.ps";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove(other);
        const std::string answers = typed({"", "200", "", c.plot_name, "", "other.ps", "9999", ""});
        int input = -1;
        if (c.piped) {
            int pipe[2];
            ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
            input = keep(pipe[0]);
            ASSERT_EQ(::write(pipe[1], answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
            ::close(pipe[1]);
        } else {
            input = file_for_reading(answers);
        }
        const fs::path shown_in = *c.plot_name == '\0' ? plot() : transcript();
        program_under_fault program(root_, "", input, file_for_writing(shown_in));
        EXPECT_EQ(program.status_within(kRunEnds), 0);
        const std::string shown = read_file(shown_in);
        EXPECT_NE(shown.find(c.reason + std::string(" ===> RETRYING\n")), std::string::npos);
        EXPECT_EQ(shown.find("%!PS"), std::string::npos) << "the plot went into the transcript";
        if (!c.piped) {
            EXPECT_TRUE(read_file(root_ / "script.txt") == answers) << "the answers were cut";
        }
        EXPECT_TRUE(read_file(other).ends_with(kTrailer));
        EXPECT_EQ(rendering_errors(other), "");
        EXPECT_EQ(program.errors(), "");
    }
}

}  // namespace
