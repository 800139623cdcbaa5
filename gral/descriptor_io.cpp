#include "gral/descriptor_io.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "gral/interrupts.h"

namespace textio {
namespace {

// How long a poll lasts at most once the run may give up a wait: a further
// signal delivered to another thread interrupts no poll of this one, so the
// wait looks at the count that often.
constexpr int kSliceMilliseconds = 50;

// What a wait for writing gives when the descriptor hung up.
constexpr int kHungUp = -1;

// Whether what poll found for a write says that nothing will ever read what
// is written: the master side of a pseudo-terminal whose terminal every
// process has closed. Its writes are taken until its buffer is full and then
// block for ever, so the wait must not take it for room. (A pipe whose
// reader is gone, a terminal hung up, a closed socket fail their write
// instead.)
bool hung_up(short revents) { return (revents & POLLHUP) != 0; }

// One poll of the descriptor, until the deadline. A wait with no deadline
// watches the interrupt's wake-up descriptor beside it, so that it ends
// however late before the poll the signal came; one with a deadline has had
// the signal already (that descriptor stays readable from then on) and polls
// in slices until then. 1: ready, or an error that the caller meets when it
// reads or writes; 0: timed out, or a signal or the wake-up descriptor woke
// it; kHungUp: a wait for writing found the descriptor hung up.
int poll_until(int descriptor, short events, run_clock::time_point deadline, poll_routine poll)
{
    pollfd watched[2] = {{descriptor, events, 0}, {interrupt_descriptor(), POLLIN, 0}};
    nfds_t count = 1;
    int timeout_milliseconds = -1;
    if (deadline == run_clock::time_point::max()) {
        if (watched[1].fd >= 0) count = 2;
    } else {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - run_clock::now()).count();
        timeout_milliseconds = static_cast<int>(std::clamp<decltype(left)>(left, 0, kSliceMilliseconds));
    }
    const int result = poll(watched, count, timeout_milliseconds);
    if (result < 0) return errno == EINTR ? 0 : 1;
    if (events == POLLOUT && hung_up(watched[0].revents)) return kHungUp;
    return watched[0].revents != 0 ? 1 : 0;
}

// Without waiting: 1 when the descriptor has room for a write, 0 when it has
// none yet, kHungUp when it never will.
int room_to_write(int descriptor)
{
    pollfd watched{descriptor, POLLOUT, 0};
    if (::poll(&watched, 1, 0) != 1) return 0;
    return hung_up(watched.revents) ? kHungUp : 1;
}

// What is done before a write waits (call_before_write_waits), and whether
// it is being done.
void (*before_waiting)() = nullptr;
bool flushing_now = false;

void flush_before_write_waits()
{
    if (before_waiting == nullptr || flushing_now) return;
    flushing_now = true;
    before_waiting();
    flushing_now = false;
}

// A write that may block in the kernel (a terminal that could not be opened
// again non-blocking: POLLOUT promises it some room, not room for the whole
// piece) is cut short by a signal of its own, sent to the writing thread
// every slice while the write lasts: the write then returns what it wrote,
// or EINTR, and the caller looks at the clock as a wait does. A signal that
// lands before the write has begun is followed by the next. Its handler does
// nothing and is taken without SA_RESTART.
extern "C" void cut_write_short(int) {}

int cutting_signal() { return SIGRTMIN; }

bool cutting_signal_taken()
{
    static const bool taken = [] {
        struct sigaction action {};
        action.sa_handler = cut_write_short;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        return sigaction(cutting_signal(), &action, nullptr) == 0;
    }();
    return taken;
}

// One timer for each thread that writes so, made at its first such write.
class write_timer {
public:
    write_timer()
    {
        made_ = cutting_signal_taken() && make_thread_timer(cutting_signal(), timer_);
    }
    write_timer(const write_timer&) = delete;
    write_timer& operator=(const write_timer&) = delete;
    ~write_timer()
    {
        if (made_) ::timer_delete(timer_);
    }

    // Every slice from now on, until disarm.
    bool arm()
    {
        const timespec slice{0, kSliceMilliseconds * 1'000'000L};
        const itimerspec every{slice, slice};
        return made_ && ::timer_settime(timer_, 0, &every, nullptr) == 0;
    }

    void disarm()
    {
        const itimerspec never{};
        ::timer_settime(timer_, 0, &never, nullptr);
    }

private:
    timer_t timer_{};
    bool made_ = false;
};

ssize_t write_cut_short(int descriptor, const char* text, std::size_t size)
{
    thread_local write_timer timer;
    const bool armed = timer.arm();
    const ssize_t written = ::write(descriptor, text, size);
    const int error = errno;
    if (armed) timer.disarm();
    errno = error;
    return written;
}

}  // namespace

std::string reopening_path(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

std::string name_of_descriptor(int descriptor)
{
    char found[PATH_MAX];
    const ssize_t size = ::readlink(reopening_path(descriptor).c_str(), found, sizeof found);
    if (size <= 0 || static_cast<std::size_t>(size) >= sizeof found) return {};
    return std::string(found, static_cast<std::size_t>(size));
}

void call_before_write_waits(void (*flush)()) { before_waiting = flush; }

write_style style_of(int descriptor)
{
    struct stat file {};
    const bool known = ::fstat(descriptor, &file) == 0;
    if (known && S_ISSOCK(file.st_mode)) return write_style::socket;
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) != 0) return write_style::nonblocking;
    if (known && (S_ISFIFO(file.st_mode) || ::isatty(descriptor) == 1)) return write_style::waited;
    return write_style::direct;
}

output_end writable_without_blocking(int descriptor)
{
    const write_style style = style_of(descriptor);
    if (style != write_style::waited) return {descriptor, style, false};
    // Opened again only to do what the descriptor may do: one open only for
    // reading (the read end of a pipe) is written as it is, and its write
    // fails; waited for, it would never be writable.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return {descriptor, write_style::direct, false};
    // The master side of a pseudo-terminal is not opened again: its name
    // makes a new terminal, which no one reads.
    unsigned int terminal_number = 0;
    if (::ioctl(descriptor, TIOCGPTN, &terminal_number) == 0) return {descriptor, style, false};
    const int own = ::open(reopening_path(descriptor).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (own < 0) return {descriptor, style, false};
    return {own, write_style::nonblocking, true};
}

bool wait_readable(int descriptor, poll_routine poll)
{
    for (;;) {
        if (run_end_asked()) return false;
        if (poll_until(descriptor, POLLIN, run_clock::time_point::max(), poll) == 1) return true;
    }
}

namespace {

// A wait for a write that began when signals_before signals had come: a
// signal that came during that write counts as one that came during the
// wait.
bool wait_writable_since(int descriptor, unsigned signals_before, poll_routine poll = ::poll)
{
    flush_before_write_waits();
    for (;;) {
        // Decided once for each poll: max until the first signal.
        const run_clock::time_point deadline = give_up_time();
        if (deadline != run_clock::time_point::max()) {
            if (run_clock::now() >= deadline) return false;
            if (interrupt_count() != signals_before && (signals_before != 0 || run_ending_begun())) return false;
        }
        const int found = poll_until(descriptor, POLLOUT, deadline, poll);
        if (found != 0) return found == 1;
    }
}

}  // namespace

bool wait_writable(int descriptor, poll_routine poll)
{
    return wait_writable_since(descriptor, interrupt_count(), poll);
}

bool write_fully(int descriptor, std::string_view text, write_style style)
{
    // What other outputs gathered goes out before a write that may block.
    if (style == write_style::waited && !text.empty()) flush_before_write_waits();
    while (!text.empty()) {
        std::size_t piece = text.size();
        ssize_t written = 0;
        const unsigned signals_before = interrupt_count();
        if (style == write_style::waited) {
            const int room = room_to_write(descriptor);
            if (room == kHungUp || (room == 0 && !wait_writable(descriptor))) return false;
            piece = std::min<std::size_t>(piece, PIPE_BUF);
            written = write_cut_short(descriptor, text.data(), piece);
        } else if (style == write_style::socket) {
            written = ::send(descriptor, text.data(), piece, MSG_DONTWAIT | MSG_NOSIGNAL);
        } else {
            written = ::write(descriptor, text.data(), piece);
        }
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            // An end that took less than it was given is full, or was cut
            // short: waited for now rather than asked again.
            const bool full = static_cast<std::size_t>(written) < piece && style != write_style::direct;
            if (full && !wait_writable_since(descriptor, signals_before)) return false;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            // A signal that cut a blocking write short is seen by the wait:
            // it may be the one that gives the write up.
            if (!wait_writable_since(descriptor, signals_before)) return false;
        } else {
            return false;
        }
    }
    return true;
}

ssize_t read_waiting(int descriptor, char* buffer, std::size_t size, read_style style)
{
    bool wait = style == read_style::wait_first;
    for (;;) {
        if (wait && !wait_readable(descriptor)) return kReadInterrupted;
        const ssize_t count = ::read(descriptor, buffer, size);
        if (count >= 0) return count;
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return kReadFailed;
        wait = true;
    }
}

}  // namespace textio
