#include "gral/descriptor_io.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "gral/interrupts.h"

namespace textio {
namespace {

// How often a wait that may be given up looks at the clock and the signals.
constexpr int kSliceMilliseconds = 50;

// One poll of the descriptor, with the interrupt pipe beside it until the
// first interrupt. 1: ready, or an error that the caller meets when it reads
// or writes; 0: timed out, or a signal or the interrupt pipe woke it.
int poll_once(int descriptor, short events, int timeout_milliseconds)
{
    pollfd watched[2] = {{descriptor, events, 0}, {interrupt_descriptor(), POLLIN, 0}};
    const nfds_t count = interrupted() || watched[1].fd < 0 ? 1 : 2;
    const int result = ::poll(watched, count, timeout_milliseconds);
    if (result < 0) return errno == EINTR ? 0 : 1;
    return watched[0].revents != 0 ? 1 : 0;
}

// What is done before a write waits (call_before_write_blocks), and whether
// it is being done.
void (*before_blocking)() = nullptr;
bool blocking_now = false;

}  // namespace

void call_before_write_blocks(void (*hand_over)()) { before_blocking = hand_over; }

write_style style_of(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) != 0) return write_style::nonblocking;
    struct stat file {};
    if (::fstat(descriptor, &file) != 0) return write_style::direct;
    if (S_ISFIFO(file.st_mode) || S_ISSOCK(file.st_mode) || ::isatty(descriptor) == 1) return write_style::waited;
    return write_style::direct;
}

bool wait_readable(int descriptor)
{
    for (;;) {
        if (interrupted()) return false;
        if (poll_once(descriptor, POLLIN, -1) == 1) return true;
    }
}

bool wait_writable(int descriptor)
{
    const unsigned signals_before = interrupt_count();
    if (poll_once(descriptor, POLLOUT, 0) == 1) return true;
    if (before_blocking != nullptr && !blocking_now) {
        blocking_now = true;
        before_blocking();
        blocking_now = false;
    }
    for (;;) {
        const bool may_give_up = interrupted() || run_ending();
        if (!may_give_up) {
            if (poll_once(descriptor, POLLOUT, -1) == 1) return true;
            continue;
        }
        if (run_clock::now() >= give_up_time()) return false;
        if (interrupt_count() != signals_before && (signals_before != 0 || run_ending())) return false;
        if (poll_once(descriptor, POLLOUT, kSliceMilliseconds) == 1) return true;
    }
}

bool write_fully(int descriptor, std::string_view text, write_style style)
{
    while (!text.empty()) {
        std::size_t piece = text.size();
        if (style == write_style::waited) {
            if (!wait_writable(descriptor)) return false;
            piece = std::min<std::size_t>(piece, PIPE_BUF);
        }
        const ssize_t written = ::write(descriptor, text.data(), piece);
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_writable(descriptor)) return false;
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
