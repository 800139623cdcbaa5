/*
 * Holds the console's bound streams and whether its input has ended. Lines written for the output
 * stream are gathered in console_gathered and handed to that stream through console_writer. Input
 * lines are read straight from the input stream's buffer. Output calls do nothing while no output
 * stream is bound, and the input calls other than console_bound_for_input expect an input stream
 * to be bound. Binding again flushes what was gathered before the new streams take over.
 */
#include "gral/console.h"

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include "gral/console_input.h"
#include "gral/console_output.h"
#include "gral/gathered_lines.h"
#include "gral/interrupts.h"

namespace textio {
namespace {

struct console_binding {
    std::istream* in = nullptr;
    std::ostream* out = nullptr;
    // Set only by note_run_ended_at_console; a new binding clears it.
    bool input_ended = false;
};

console_binding& console()
{
    static console_binding binding;
    return binding;
}

// The console lines not yet flushed to the bound output stream.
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

}  // namespace

void bind_console_streams(std::istream& in, std::ostream& out)
{
    // Flushed before the binding changes, or the old stream's gathered lines would reach the new
    // one.
    flush_console();
    console() = console_binding{&in, &out, false};
}

void flush_console()
{
    std::ostream* out = console().out;
    if (out == nullptr) return;
    console_gathered.flush(console_writer{*out});
    out->flush();
}

void put_console_text(std::string_view text)
{
    if (std::ostream* out = console().out) console_gathered.put(text, console_writer{*out});
}

void console_text_reported(std::string_view text)
{
    if (const std::ostream* out = console().out; out != nullptr && is_standard_output(*out)) {
        tell_if_standard_output_lost(text);
    }
}

char* console_room(std::size_t size, std::size_t slack)
{
    std::ostream* out = console().out;
    return out == nullptr ? nullptr : console_gathered.room(size, slack, console_writer{*out});
}

bool console_bound_for_input() { return console().in != nullptr; }

bool console_line_at_hand() { return holds_complete_line(*console().in); }

line_read read_console_line(std::string& line)
{
    std::streambuf* input = console().in->rdbuf();
    // Stopped without reading when the run was asked to end or the input's end was noted earlier.
    if (run_end_asked() || console().input_ended || input == nullptr) return line_read::stopped;
    const bounded_line read = read_bounded_line(
        line,
        [input] {
            const int c = input->sbumpc();
            return c == std::char_traits<char>::eof() ? -1 : c;
        },
        [] { return !run_end_asked(); });
    // A line read while the run was asked to end is still stopped, and an input that ends before
    // any character gives no line; a last line without its newline is a line.
    return read.read && !run_end_asked() ? line_read::line : line_read::stopped;
}

bool run_ended_at_console() { return console().input_ended; }

void note_run_ended_at_console() { console().input_ended = true; }

console_files files_of_the_console()
{
    const std::istream* in = console().in;
    const std::ostream* out = console().out;
    return console_files_of(in != nullptr && is_standard_input(*in), out != nullptr && is_standard_output(*out));
}

}  // namespace textio
