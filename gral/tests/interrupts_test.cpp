#include "gral/interrupts.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <csignal>
#include <sstream>

#include "gral/channels.h"
#include "gral/run_end.h"
#include "sio_inc.h"
#include "tests/support/in_child.h"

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
        textio::install_interrupt_handlers();
        const int wake = textio::interrupt_descriptor();
        if (wake < 0 || readable(wake) || textio::interrupted()) return false;
        for (const int signal_number : {SIGINT, SIGHUP, SIGHUP, SIGTERM}) std::raise(signal_number);
        return textio::interrupted() && textio::interrupt_count() == 4 && readable(wake);
    }));
}

// A signal ignored when the program starts (nohup, a background job) stays
// ignored; the others are taken. A console that is gone and a file-size
// limit fail the write instead of killing the run.
TEST(Interrupts, SignalsIgnoredAtStartStayIgnored)
{
    EXPECT_TRUE(child_process::holds([] {
        std::signal(SIGHUP, SIG_IGN);
        textio::install_interrupt_handlers();
        std::raise(SIGHUP);
        if (textio::interrupted() || !disposition_is(SIGHUP, SIG_IGN)) return false;
        std::raise(SIGINT);
        return textio::interrupt_count() == 1 && disposition_is(SIGPIPE, SIG_IGN) && disposition_is(SIGXFSZ, SIG_IGN);
    }));
}

// The handler leaves errno as the interrupted code had it: that code may be
// about to test the errno of a failed call (a lock held by another run).
TEST(Interrupts, TheHandlerKeepsErrno)
{
    EXPECT_TRUE(child_process::holds([] {
        textio::install_interrupt_handlers();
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
        textio::install_interrupt_handlers();
        textio::end_run_if_interrupted();
        std::raise(SIGTERM);
        int status = -1;
        try {
            textio::end_run_if_interrupted();
        } catch (const run_ended& stop) {
            status = stop.status;
        }
        textio::begin_run_ending();
        textio::end_run_if_interrupted();
        textio::flush_console();
        return status == kStatusFailure && out.str() == " ===> INTERRUPTED (SIGTERM): STOPPING EXECUTION\n";
    }));
}

}  // namespace
