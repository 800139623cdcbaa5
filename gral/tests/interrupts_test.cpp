#include "gral/interrupts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "gral/channels.h"
#include "gral/console.h"
#include "gral/run_end.h"
#include "gral/run_ending.h"
#include "sio_inc.h"
#include "tests/support/in_child.h"
#include "tests/support/process_state.h"

namespace {

bool readable(int descriptor)
{
    pollfd watched{descriptor, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1;
}

bool disposition_is(int signal_number, void (*handler)(int))
{
    struct sigaction now {};
    return sigaction(signal_number, nullptr, &now) == 0 && now.sa_handler == handler;
}

// Every signal of a burst is counted and none kills the run, which may be
// finishing its plot; the wake-up descriptor turns readable at the first.
TEST(Interrupts, ABurstIsCountedAndKillsNothing)
{
    EXPECT_TRUE(child_process::holds([] {
        textio::install_signal_handlers();
        const int wake = textio::interrupt_descriptor();
        if (wake < 0 || readable(wake) || textio::run_end_asked()) return false;
        for (const int signal_number : {SIGINT, SIGHUP, SIGHUP, SIGTERM}) std::raise(signal_number);
        return textio::run_end_asked() && textio::interrupt_count() == 4 && readable(wake);
    }));
}

// A signal ignored when the program starts (nohup, a background job) stays
// ignored; the others are taken. A console that is gone and a file-size
// limit fail the write instead of killing the run.
TEST(Interrupts, SignalsIgnoredAtStartStayIgnored)
{
    EXPECT_TRUE(child_process::holds([] {
        std::signal(SIGHUP, SIG_IGN);
        textio::install_signal_handlers();
        std::raise(SIGHUP);
        if (textio::run_end_asked() || !disposition_is(SIGHUP, SIG_IGN)) return false;
        std::raise(SIGINT);
        return textio::interrupt_count() == 1 && disposition_is(SIGPIPE, SIG_IGN) && disposition_is(SIGXFSZ, SIG_IGN);
    }));
}

// The handler leaves errno as the interrupted code had it: that code may be
// about to test the errno of a failed call (a lock held by another run).
TEST(Interrupts, TheHandlerKeepsErrno)
{
    EXPECT_TRUE(child_process::holds([] {
        textio::install_signal_handlers();
        errno = EWOULDBLOCK;
        std::raise(SIGINT);
        return errno == EWOULDBLOCK;
    }));
}

// Long work ends at an interrupt, with a line that names its signal, until
// the run is ending: then what is open is finished whatever comes.
TEST(Interrupts, LongWorkEndsTheRunUntilTheRunIsEnding)
{
    EXPECT_TRUE(child_process::holds([] {
        std::istringstream in;
        std::ostringstream out;
        textio::bind_console(in, out);
        iocom.iuerrout = textio::kConsoleOutput;
        textio::install_signal_handlers();
        textio::end_run_if_asked();
        std::raise(SIGTERM);
        int status = -1;
        try {
            textio::end_run_if_asked();
        } catch (const run_ended& stop) {
            status = stop.status;
        }
        textio::begin_run_ending();
        textio::end_run_if_asked();
        textio::flush_console();
        return status == kStatusFailure && out.str() == " ===> INTERRUPTED (SIGTERM): STOPPING EXECUTION\n";
    }));
}

// The last resort: a run still there some seconds after the interrupt (a
// call blocked where no wait of the run looks at the clock) writes one fixed
// line on standard error and ends with 255, even when standard error itself
// no longer takes anything. The time a run was stopped does not count, and
// only that time: stopped once, it comes as long after the run was
// continued; stopped and continued ten times a second without end (a CPU
// limiter), it comes after its seconds of running.
TEST(Interrupts, ARunThatDoesNotEndIsEndedByTheLastResort)
{
    using std::chrono::seconds;
    enum class held { not_at_all, once, by_a_limiter };
    const struct {
        bool errors_stuck;  // standard error a pipe no one reads, full
        held stops;
        seconds stopped;    // for this long, soon after the interrupt
        const char* why;
    } cases[] = {
        {false, held::not_at_all, seconds(0), "the line is written"},
        {true, held::not_at_all, seconds(0), "a standard error that blocks does not hold the end"},
        {false, held::once, seconds(textio::kLastResortSeconds + 1), "the time stopped does not count"},
        {false, held::by_a_limiter, seconds(0), "the time run counts, however often the run is stopped"},
    };
    const std::string errors_file = "/tmp/interrupts_last_resort_" + std::to_string(::getpid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::fflush(nullptr);
        const auto begin = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            int errors = ::open(errors_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (c.errors_stuck) {
                int ends[2];
                if (::pipe(ends) != 0) _exit(1);
                ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
                const std::string block(4096, 'x');
                while (::write(ends[1], block.data(), block.size()) > 0) {
                }
                ::fcntl(ends[1], F_SETFL, 0);
                errors = ends[1];
            }
            if (errors < 0 || ::dup2(errors, STDERR_FILENO) < 0) _exit(1);
            textio::install_signal_handlers();
            std::raise(SIGTERM);
            // A call that never comes back.
            for (;;) ::pause();
        }
        ASSERT_GT(pid, 0);
        if (c.stops == held::once) {
            // Stopped once the interrupt has come: the child sits in its
            // call that never comes back.
#ifdef SYS_pause
            const long never_back = SYS_pause;
#else
            const long never_back = SYS_rt_sigsuspend;
#endif
            EXPECT_TRUE(process_state::eventually([&] { return process_state::sleeps_in(never_back, pid); }))
                << "the child does not wait for a signal";
            ::kill(pid, SIGSTOP);
            std::this_thread::sleep_for(c.stopped);
            ::kill(pid, SIGCONT);
        }
        // Stopped half of each tenth of a second, until the run ends (or,
        // were each continue to give it its whole time again, never).
        // On a loaded machine the run may be stopped three times as long as
        // it runs.
        const seconds limited = c.stops == held::by_a_limiter ? 3 * seconds(textio::kLastResortSeconds) : seconds(0);
        int raw = 0;
        pid_t ended = 0;
        if (c.stops == held::by_a_limiter) {
            while ((ended = ::waitpid(pid, &raw, WNOHANG)) == 0 &&
                   std::chrono::steady_clock::now() - begin < seconds(40)) {
                ::kill(pid, SIGSTOP);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ::kill(pid, SIGCONT);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (ended == 0) ::kill(pid, SIGKILL);
        }
        if (ended != pid) {
            ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
        }
        const auto took = std::chrono::steady_clock::now() - begin;
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == kStatusFailure) << raw;
        EXPECT_GE(took, c.stopped + seconds(textio::kLastResortSeconds) - seconds(1));
        EXPECT_LT(took, c.stopped + limited + seconds(textio::kLastResortSeconds) + seconds(10));
        if (!c.errors_stuck) {
            std::ifstream written(errors_file);
            const std::string line((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
            EXPECT_EQ(line, " ===> THE RUN DID NOT END IN TIME: STOPPING EXECUTION\n");
        }
    }
    ::unlink(errors_file.c_str());
}

// Once main has closed what was open the run is over: the process's way out
// (its exit handlers, a sanitizer's leak check on a loaded machine) may take
// longer than the last resort's time and is not cut short, also when the
// process was continued meanwhile, which gives a run that is still ending
// its time again.
TEST(Interrupts, TheLastResortRetiredAtTheEndOfTheRunEndsNothing)
{
    EXPECT_TRUE(child_process::holds([] {
        textio::install_signal_handlers();
        std::raise(SIGTERM);
        textio::retire_last_resort();
        std::raise(SIGCONT);
        // A way out that outlasts the last resort.
        std::this_thread::sleep_for(std::chrono::seconds(textio::kLastResortSeconds + 1));
        return true;
    }));
}

}  // namespace
