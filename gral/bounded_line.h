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
    bool read;   // false: the input ended, or go_on stopped it, before any character
    bool ended;  // by its newline, rather than by the end of the input
};

// Reads one line, without its newline, from next() (a character, or -1 at
// the end of the input). An endless line is looked at every kLongestLine
// characters: go_on() may end the run there, or return false to stop.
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

}  // namespace textio
