#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

// Reads and writes on descriptors that end at an interrupt instead of
// blocking past it. Before any interrupt a wait lasts as long as it takes;
// once one has come, a write that cannot go on is given up after a short
// grace, or at once when a further signal comes, so that the run ends within
// two seconds and finishes what can still be written.
namespace textio {

// How a descriptor takes what is written on it.
enum class write_style {
    direct,       // a regular file or a device that takes every piece at once
    nonblocking,  // says so (EAGAIN) when it cannot take more; then waited for
    waited,       // a blocking pipe, socket or terminal: waited for before each
                  // piece of at most PIPE_BUF bytes, which then goes in at once
};

write_style style_of(int descriptor);

// Waits until the descriptor can be read. False when an interrupt came
// first.
bool wait_readable(int descriptor);

// Waits until the descriptor can be written. False when the write is given
// up: a further signal came while the run is ending or interrupted, or the
// grace after the first interrupt has passed.
bool wait_writable(int descriptor);

// What is to be done before a write waits for its descriptor (and so may
// wait long): the lines gathered for other descriptors handed over, so that
// an output that no one reads holds back no other. Not called again while it
// runs.
void call_before_write_blocks(void (*hand_over)());

// Writes all of text. False when it could not: the descriptor failed (a full
// disk, a reader gone, a file-size limit) or a wait was given up.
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
// kReadInterrupted when an interrupt came first, kReadFailed on an error.
ssize_t read_waiting(int descriptor, char* buffer, std::size_t size, read_style style);

}  // namespace textio
