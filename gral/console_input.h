#pragma once

#include <istream>

// The process's standard input as the console reads it: through a buffer of
// ours, so that a read can tell whether a whole line is already at hand or
// whether it must wait for the user. A read that must wait has the channels
// flush the console and file lines gathered so far first (channels.h,
// flush_before_waiting); one that finds a whole line at hand flushes
// nothing.
namespace textio {

// The standard input (descriptor 0) of the process, read in large pieces.
std::istream& standard_input();

// Whether in is standard_input().
bool is_standard_input(const std::istream& in);

// Whether a whole line, its newline included, can be read from the stream
// without waiting. False for a stream this cannot tell of, as if it had to
// wait.
bool holds_complete_line(std::istream& in);

}  // namespace textio
