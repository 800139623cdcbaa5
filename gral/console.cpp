#include "gral/console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <istream>
#include <ostream>
#include <streambuf>

#include "gral/channels.h"
#include "gral/console_input.h"
#include "gral/console_output.h"
#include "gral/interrupts.h"
#include "gral/layout.h"
#include "gral/run_end.h"
#include "sio_inc.h"

namespace textio {
namespace {

struct console_binding {
    std::istream* in = nullptr;
    std::ostream* out = nullptr;
    bool input_ended = false;
};

console_binding& console()
{
    static console_binding binding;
    return binding;
}

// The console lines not yet handed to the bound output stream.
constinit gathered_lines console_gathered;

// A short write marks the stream bad, as an insertion would; the lines are
// lost, the run goes on (a console output that is gone must not cost the
// plot).
struct console_writer {
    std::ostream& out;
    void operator()(std::string_view text) const
    {
        std::streambuf* buffer = out.rdbuf();
        const auto size = static_cast<std::streamsize>(text.size());
        if (buffer == nullptr || buffer->sputn(text.data(), size) != size) out.setstate(std::ios::badbit);
    }
};

// Reads a line as file_channel::read_line does; false when the input ended
// before any character of it.
bool read_bounded_line(std::streambuf& input, std::string& line)
{
    constexpr std::size_t longest = file_channel::kLongestLine;
    line.clear();
    for (std::size_t count = 0;; ++count) {
        if (count % longest == longest - 1 && interrupted()) return false;
        const int c = input.sbumpc();
        if (c == std::char_traits<char>::eof()) return count != 0;
        if (c == '\n') return true;
        if (line.size() < longest) line.push_back(static_cast<char>(c));
    }
}

}  // namespace

void bind_console(std::istream& in, std::ostream& out)
{
    flush_console();
    console() = console_binding{&in, &out, false};
}

void flush_console()
{
    std::ostream* out = console().out;
    if (out == nullptr) return;
    console_gathered.hand_over(console_writer{*out});
    out->flush();
}

void put_console_text(std::string_view text)
{
    if (std::ostream* out = console().out) console_gathered.put(text, console_writer{*out});
}

char* console_room(std::size_t size, std::size_t slack)
{
    std::ostream* out = console().out;
    return out == nullptr ? nullptr : console_gathered.room(size, slack, console_writer{*out});
}

bool console_bound_for_input() { return console().in != nullptr; }

[[noreturn]] void end_of_console_input()
{
    if (console().input_ended) end_run(kStatusFailure);
    console().input_ended = true;
    write(iocom.iuerrout, "(1x,a)", {"===> END OF CONSOLE INPUT: STOPPING EXECUTION"});
    flush_console();
    end_run(kStatusFailure);
}

void read_console_line(std::string& line)
{
    std::istream& in = *console().in;
    // What was written must be seen before the user is waited for: the
    // drawing in its file, the prompt on the console.
    if (!holds_complete_line(in)) hand_over_before_waiting();
    if (interrupted() || console().input_ended || in.rdbuf() == nullptr || !read_bounded_line(*in.rdbuf(), line) ||
        interrupted()) {
        end_of_console_input();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

std::optional<file_identity> console_output_file()
{
    const std::ostream* out = console().out;
    struct stat file {};
    if (out == nullptr || !is_standard_output(*out) || ::fstat(STDOUT_FILENO, &file) != 0 ||
        !(S_ISREG(file.st_mode) || S_ISFIFO(file.st_mode))) {
        return std::nullopt;
    }
    return file_identity{file.st_dev, file.st_ino};
}

}  // namespace textio
