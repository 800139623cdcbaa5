#include "gral/descriptor_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "gral/interrupts.h"
#include "tests/support/in_child.h"
#include "tests/support/process_state.h"
#include "tests/support/unprivileged.h"

namespace {

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

// A pipe whose read end is kept open and never read: a write on it waits
// once the pipe is full.
struct full_pipe {
    int ends[2] = {-1, -1};
    full_pipe()
    {
        if (::pipe(ends) != 0) return;
        ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
        const std::string block(4096, 'x');
        while (::write(ends[1], block.data(), block.size()) > 0) {
        }
        ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) & ~O_NONBLOCK);
    }
};

// A signal sent to the process from a thread of its own once the given
// thread of the process waits for a descriptor; sent_at tells when.
std::thread signal_once_waiting(pid_t waiting, int signal_number, clock_type::time_point& sent_at)
{
    return std::thread([=, &sent_at] {
        process_state::eventually([&] { return process_state::waits_on_descriptor(::getpid(), waiting); });
        sent_at = clock_type::now();
        ::kill(::getpid(), signal_number);
    });
}

// The master side of a pseudo-terminal whose terminal is open and never
// read: a write on it blocks in the system once the terminal's input is full
// (raw: a terminal that reads lines throws away a line too long to hold).
int terminal_master_never_read()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    termios mode {};
    if (terminal < 0 || ::tcgetattr(terminal, &mode) != 0) return -1;
    ::cfmakeraw(&mode);
    return ::tcsetattr(terminal, TCSANOW, &mode) == 0 ? master : -1;
}

// A write that cannot go on ends a short grace after an interrupt; once the
// run is ending, a further signal cuts it short at once. So too a write that
// blocks in the system (a terminal that could not be opened non-blocking).
// The signal reaches another thread, as it may, once the write waits: it
// interrupts no call of the writing thread. The write's time is counted from
// the signal: under the grace is at once, not at the give-up time; 2 s past
// it, for a loaded machine, is still well before the last resort, which
// would end the child and fail the case.
TEST(DescriptorIo, AWriteThatCannotGoOnEndsAtAnInterrupt)
{
    constexpr auto kAtOnce = textio::kGiveUpGrace;
    constexpr auto kAtTheGiveUpTime = textio::kGiveUpGrace + 2s;
    const struct {
        bool ending;  // the run is ending already when the write begins
        bool terminal;  // the master side of a pseudo-terminal, else a pipe
        std::chrono::milliseconds at_most;
        const char* why;
    } cases[] = {
        {false, false, kAtTheGiveUpTime, "the first interrupt gives a short grace"},
        {true, false, kAtOnce, "a signal while the run ends cuts the wait short"},
        {false, true, kAtTheGiveUpTime, "a write blocked in the system ends at the give-up time"},
        {true, true, kAtOnce, "a write blocked in the system is cut short while the run ends"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(child_process::holds([&] {
            textio::install_signal_handlers();
            if (c.ending) textio::begin_run_ending();
            full_pipe pipe;
            const int output = c.terminal ? terminal_master_never_read() : pipe.ends[1];
            if (output < 0) return false;
            const std::string text(1000000, 'y');
            clock_type::time_point signalled;
            std::thread sender = signal_once_waiting(::gettid(), SIGTERM, signalled);
            sigset_t held;
            sigemptyset(&held);
            sigaddset(&held, SIGTERM);
            ::pthread_sigmask(SIG_BLOCK, &held, nullptr);
            const bool written = textio::write_fully(output, text, textio::style_of(output));
            const auto ended = clock_type::now();
            sender.join();
            return !written && ended - signalled < c.at_most;
        })) << c.why;
    }
}

// A signal that lands after a wait decided what it watches, just before it
// polls, still ends the wait: one with no deadline watches the wake-up
// descriptor. (Were it left out, the wait would last until the last resort
// ends the child.)
TEST(DescriptorIo, ASignalLandingAsAWaitBeginsEndsIt)
{
    const struct {
        bool writing;  // a write on a full pipe, else a read of an empty one
        const char* why;
    } cases[] = {
        {false, "a read gives up at the interrupt"},
        {true, "a write gives up at the give-up time"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(child_process::holds([&] {
            textio::install_signal_handlers();
            // The signal lands as the wait polls, once it has decided what to
            // watch.
            const textio::poll_routine signal_then_poll = [](pollfd* watched, nfds_t count, int timeout) {
                if (textio::interrupt_count() == 0) std::raise(SIGTERM);
                return ::poll(watched, count, timeout);
            };
            full_pipe pipe;
            const auto begin = clock_type::now();
            const bool ready = c.writing ? textio::wait_writable(pipe.ends[1], signal_then_poll)
                                         : textio::wait_readable(pipe.ends[1], signal_then_poll);
            return !ready && clock_type::now() - begin < 3s;
        })) << c.why;
    }
}

// The console's open file is written through a descriptor that never blocks:
// a pipe or a terminal opened again, non-blocking, the descriptor shared with
// the parent left blocking; what cannot block is written as it is; a
// terminal that may not be opened again, or whose name would open another
// (the master side of a pseudo-terminal), is waited for before each piece.
TEST(DescriptorIo, AnOutputIsWrittenWithoutBlocking)
{
    enum class kind { pipe, terminal, terminal_master, file, device, socket };
    const struct {
        kind given;
        bool as_another_user;
        textio::write_style style;
        bool owned;
    } cases[] = {
        {kind::pipe, false, textio::write_style::nonblocking, true},
        {kind::terminal, false, textio::write_style::nonblocking, true},
        {kind::file, false, textio::write_style::direct, false},
        {kind::device, false, textio::write_style::direct, false},
        {kind::socket, false, textio::write_style::socket, false},
        {kind::terminal_master, false, textio::write_style::waited, false},
        // last: it needs root
        {kind::terminal, true, textio::write_style::waited, false},
    };
    for (const auto& c : cases) {
        if (c.as_another_user && ::geteuid() != 0) GTEST_SKIP() << "another user's terminal needs root";
        const auto check = [&] {
            int ends[2] = {-1, -1};
            int given = -1;
            switch (c.given) {
            case kind::pipe:
                if (::pipe(ends) == 0) given = ends[1];
                break;
            case kind::terminal: {
                const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
                if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return false;
                given = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
                break;
            }
            case kind::terminal_master: given = terminal_master_never_read(); break;
            case kind::file: {
                char name[] = "/tmp/descriptor_io_XXXXXX";
                given = ::mkstemp(name);
                ::unlink(name);
                break;
            }
            case kind::device: given = ::open("/dev/null", O_WRONLY); break;
            case kind::socket:
                if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0) given = ends[1];
                break;
            }
            if (given < 0) return false;
            // The terminal stays root's, mode 0620: another user may not open it.
            if (c.as_another_user && (::geteuid() != 0 || ::setgroups(0, nullptr) != 0 ||
                                      ::setgid(unprivileged::kNobody) != 0 || ::setuid(unprivileged::kNobody) != 0)) {
                return false;
            }
            const textio::output_end end = textio::writable_without_blocking(given);
            const bool left_blocking = (::fcntl(given, F_GETFL) & O_NONBLOCK) == 0;
            const bool own_nonblocking = !end.owned || (::fcntl(end.descriptor, F_GETFL) & O_NONBLOCK) != 0;
            return end.style == c.style && end.owned == c.owned && (end.descriptor != given) == c.owned &&
                   left_blocking && own_nonblocking && textio::write_fully(end.descriptor, "seen\n", end.style);
        };
        EXPECT_TRUE(child_process::holds(check))
            << static_cast<int>(c.given) << (c.as_another_user ? " as another user" : "");
    }
}

// A reader that is gone is a failed write, not a signal that kills the run.
TEST(DescriptorIo, AReaderGoneIsAFailedWrite)
{
    EXPECT_TRUE(child_process::holds([] {
        textio::install_signal_handlers();
        int ends[2];
        if (::pipe(ends) != 0) return false;
        ::close(ends[0]);
        return !textio::write_fully(ends[1], "lost\n", textio::style_of(ends[1]));
    }));
}

// A descriptor left non-blocking with nothing in it yet is waited on, not
// taken for its end.
TEST(DescriptorIo, ANonBlockingReadWaitsForInput)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    // Written once the read waits for it.
    const pid_t reading = ::gettid();
    const auto write_late = [&] {
        process_state::eventually([&] { return process_state::waits_on_descriptor(::getpid(), reading); });
        EXPECT_EQ(::write(ends[1], "late\n", 5), 5);
    };
    std::thread writer(write_late);
    char buffer[16];
    for (const auto style : {textio::read_style::wait_first, textio::read_style::read_first}) {
        const ssize_t count = textio::read_waiting(ends[0], buffer, sizeof buffer, style);
        ASSERT_EQ(count, 5);
        EXPECT_EQ(std::string(buffer, 5), "late\n");
        if (style == textio::read_style::wait_first) {
            writer.join();
            writer = std::thread(write_late);
        }
    }
    writer.join();
    ::close(ends[0]);
    ::close(ends[1]);
}

}  // namespace
