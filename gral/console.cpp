#include "gral/console.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include "gral/bounded_line.h"
#include "gral/channels.h"
#include "gral/console_input.h"
#include "gral/console_output.h"
#include "gral/gathered_lines.h"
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

// The signals that end the run, by the names a user knows them by.
std::string_view signal_name(int signal_number)
{
    switch (signal_number) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "SIGNAL";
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

void end_run_if_interrupted()
{
    if (interrupted() && !run_ending()) end_of_console_input();
}

[[noreturn]] void end_of_console_input()
{
    // Another thread that asked the run to end ends it its own way: its
    // routine says why; the run then ends here with status 255, with no line
    // of its own.
    if (const run_ending_routine ending = requested_ending(); ending != nullptr && !console().input_ended) {
        console().input_ended = true;
        ending();
    }
    if (console().input_ended) end_run(kStatusFailure);
    console().input_ended = true;
    if (const int signal_number = interrupting_signal(); signal_number != 0) {
        write_report(iocom.iuerrout, "(1x,a)",
                     {"===> INTERRUPTED (" + std::string(signal_name(signal_number)) + "): STOPPING EXECUTION"});
    } else {
        write_report(iocom.iuerrout, "(1x,a)", {"===> END OF CONSOLE INPUT: STOPPING EXECUTION"});
    }
    flush_console();
    end_run(kStatusFailure);
}

void read_console_line(std::string& line)
{
    std::istream& in = *console().in;
    // What was written must be seen before the user is waited for: the
    // drawing in its file, the prompt on the console.
    if (!holds_complete_line(in)) flush_before_waiting();
    std::streambuf* input = in.rdbuf();
    if (interrupted() || console().input_ended || input == nullptr) end_of_console_input();
    const bounded_line read = read_bounded_line(
        line,
        [input] {
            const int c = input->sbumpc();
            return c == std::char_traits<char>::eof() ? -1 : c;
        },
        [] { return !interrupted(); });
    if (!read.read || interrupted()) end_of_console_input();
}

namespace {

// The file or pipe open on a standard descriptor, when it is one.
std::optional<file_identity> file_or_pipe_on(int descriptor)
{
    struct stat file {};
    if (::fstat(descriptor, &file) != 0 || !(S_ISREG(file.st_mode) || S_ISFIFO(file.st_mode))) return std::nullopt;
    return identity_of(file);
}

}  // namespace

console_files files_of_the_console()
{
    console_files files;
    if (const std::istream* in = console().in; in != nullptr && is_standard_input(*in)) {
        files.input = file_or_pipe_on(STDIN_FILENO);
    }
    if (const std::ostream* out = console().out; out != nullptr && is_standard_output(*out)) {
        files.output = file_or_pipe_on(STDOUT_FILENO);
        // Where the console output's failures are told.
        files.errors = file_or_pipe_on(STDERR_FILENO);
    }
    return files;
}

}  // namespace textio
