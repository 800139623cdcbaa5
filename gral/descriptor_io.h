#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

// Reads and writes on descriptors that end at an interrupt instead of
// blocking past it. Before any interrupt a wait lasts as long as it takes,
// and watches the interrupt's wake-up descriptor beside its own; once one has
// come, a write that cannot go on is given up at the run's give-up time
// (interrupts.h), or at once when a further signal comes, so that the run
// ends soon and finishes what can still be written.
namespace textio {

// The name through which the open file behind a descriptor of the process
// is opened again (/proc/self/fd/N): the same file or pipe, whatever its
// names have become.
std::string reopening_path(int descriptor);

// The name the system gives the open file behind a descriptor: a full path,
// or "pipe:[...]" and the like; empty when the system does not tell.
std::string name_of_descriptor(int descriptor);

// How a descriptor takes what is written on it.
enum class write_style {
    direct,       // a regular file or a device such as /dev/null: written as it is
    nonblocking,  // opened non-blocking: takes what fits, and is waited for
                  // only when nothing fits
    socket,       // a socket: sent without blocking (MSG_DONTWAIT), waited
                  // for only when nothing fits
    waited,       // a pipe or terminal that could not be opened non-blocking:
                  // waited for before each piece of at most PIPE_BUF bytes,
                  // which a terminal may still block on; such a write is cut
                  // short every few hundredths of a second to look at the
                  // clock, and the other outputs are flushed before it
};

write_style style_of(int descriptor);

// A descriptor on which the open file behind a descriptor of the process
// (its standard output) is written without blocking, whatever whoever
// started the process made of that one: a pipe or a terminal is opened again,
// non-blocking, as an open file of its own, so that the descriptor the
// process shares with its parent stays as it was. The descriptor itself when
// it needs no such opening (a file, a device, a socket), cannot be so
// opened (a terminal of another user, the master side of a pseudo-terminal)
// or is open only for reading (written as it is, so that its write fails):
// owned tells whether to close it.
struct output_end {
    int descriptor = -1;
    write_style style = write_style::direct;
    bool owned = false;
};
output_end writable_without_blocking(int descriptor);

// How a wait polls: ::poll, or in a test a routine that acts just before it
// polls, after the wait has decided until when it waits.
using poll_routine = int (*)(pollfd* watched, nfds_t count, int timeout_milliseconds);

// Waits until the descriptor can be read. False when the run was asked to
// end first.
bool wait_readable(int descriptor, poll_routine poll = ::poll);

// Waits until the descriptor can be written. False when the write is given
// up: a further signal came while the run is ending or interrupted, or the
// give-up time has passed; or when nothing will ever read it (the master side
// of a pseudo-terminal whose terminal every process has closed).
bool wait_writable(int descriptor, poll_routine poll = ::poll);

// What is to be done before a write waits for its descriptor (and so may
// wait long): the lines gathered for other descriptors flushed, so that an
// output that no one reads holds back no other. Not called again while it
// runs. The channels set it when the console is bound (channels.h); null:
// nothing.
void call_before_write_waits(void (*flush)());

// Writes all of text. False when it could not: the descriptor failed (a full
// disk, a reader gone, a terminal hung up, a file-size limit) or a wait was
// given up. No write on a pipe, a terminal or a socket outlives the give-up
// time by more than a few hundredths of a second (a waited one is cut short
// by the first real-time signal, SIGRTMIN, which is taken for this at the
// first such write).
bool write_fully(int descriptor, std::string_view text, write_style style);

// What read_waiting gives besides a count of bytes.
inline constexpr ssize_t kReadFailed = -1;
inline constexpr ssize_t kReadInterrupted = -2;

// How a descriptor is read.
enum class read_style {
    wait_first,  // one that may block (the console): waited for before each read
    read_first,  // opened non-blocking: read, and waited for when it has nothing
};

// Reads up to size bytes once some can be read: the count, 0 at the end,
// kReadInterrupted when the run was asked to end first, kReadFailed on an
// error.
ssize_t read_waiting(int descriptor, char* buffer, std::size_t size, read_style style);

}  // namespace textio
