#pragma once

#include <cstddef>
#include <string>

namespace textio {

// Lines read are cut here, files' and the console's alike: the longest line
// any of them holds is far shorter. The rest of a longer line is passed over,
// so that an input without newlines (a device, a runaway driver) cannot fill
// the memory.
inline constexpr std::size_t kLongestLine = 4096;

struct bounded_line {
    bool read;   // false: the input ended before any character, or go_on stopped the line
    bool ended;  // by its newline, rather than by the end of the input
};

// Reads one line, without its newline, from next() (a character, or -1 at
// the end of the input). A long line is looked at as it is read: go_on() is
// asked once 4,095 of its characters have been read, and again every
// kLongestLine characters after that (never for a shorter line); when it
// returns false the reading stops there, and what was read is no line.
template <class Next, class GoOn>
bounded_line read_bounded_line(std::string& line, Next&& next, GoOn&& go_on)
{
    line.clear();
    for (std::size_t count = 0;; ++count) {
        if (count % kLongestLine == kLongestLine - 1 && !go_on()) return {false, false};
        const int c = next();
        if (c < 0) return {count != 0, false};
        if (c == '\n') return {true, true};
        if (line.size() < kLongestLine) line.push_back(static_cast<char>(c));
    }
}

// What a read of one line on a channel found.
enum class line_read {
    line,     // a line (the last of a file may lack its newline)
    ended,    // the end of the file: no line
    stopped,  // no line: the console input ended, or the run was asked to
              // end (interrupts.h) and is not ending yet
};

}  // namespace textio
