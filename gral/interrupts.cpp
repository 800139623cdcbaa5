#include "gral/interrupts.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "gral/console.h"

namespace textio {
namespace {

// Counted by the handler, read by any thread.
std::atomic<unsigned> interrupts_come{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

// A pipe that no one reads: the handler writes a byte into it, so that its
// read end turns readable at the first interrupt and stays so.
int wake_read = -1;
int wake_write = -1;

std::atomic<bool> ending{false};

// Only async-signal-safe calls; errno is left as the interrupted code had it
// (it may be about to test the errno of a failed call).
extern "C" void note_interrupt(int)
{
    const int saved = errno;
    interrupts_come.fetch_add(1, std::memory_order_relaxed);
    if (wake_write >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t ignored = ::write(wake_write, &byte, 1);
    }
    errno = saved;
}

}  // namespace

void end_console_input_on_interrupt()
{
    if (wake_read < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            wake_read = ends[0];
            wake_write = ends[1];
        }
    }
    struct sigaction action {};
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a call blocked when the signal comes returns, and looks.
    // No SA_RESETHAND: a second signal must not kill a run that is finishing
    // its plot.
    action.sa_flags = 0;
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal_number, &action, nullptr);
    }
    // A console output that is gone, or a file grown to the size limit, fails
    // the write instead of killing the run with a plot half written.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal_number : {SIGPIPE, SIGXFSZ}) sigaction(signal_number, &ignore, nullptr);
}

bool interrupted() { return interrupts_come.load(std::memory_order_relaxed) != 0; }

unsigned interrupt_count() { return interrupts_come.load(std::memory_order_relaxed); }

int interrupt_descriptor() { return wake_read; }

void end_run_if_interrupted()
{
    if (interrupted() && !ending.load(std::memory_order_relaxed)) end_of_console_input();
}

void run_is_ending() { ending.store(true, std::memory_order_relaxed); }

bool run_is_ending_now() { return ending.load(std::memory_order_relaxed); }

}  // namespace textio
