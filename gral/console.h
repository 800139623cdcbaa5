#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "gral/bounded_line.h"
#include "gral/console_files.h"

// The console as the channels use it (channels.h): channels 5 and 6 bound to
// streams, the lines written on 6 gathered before they reach its stream.
namespace textio {

// Binds the streams and forgets any earlier end of the console input. The
// lines still gathered for the stream bound before are flushed to it first.
// (The program binds through bind_console, channels.h.)
void bind_console_streams(std::istream& in, std::ostream& out);

// The console lines are gathered and flushed to the bound output stream in
// large pieces: before the console input is waited for, when enough have
// gathered, when the console is bound again, at close_all, and here.
// Whoever reads the bound output stream, or writes on it by another way,
// calls this first; it also flushes the stream.
void flush_console();

void put_console_text(std::string_view text);
// After put_console_text: the text reports a failure or the end of the run;
// it is told on standard error too when the console output is lost.
void console_text_reported(std::string_view text);
// Room for a line in the gathered console lines (line_room, channels.h).
char* console_room(std::size_t size, std::size_t slack);

bool console_bound_for_input();

// Whether a whole line of the console input can be read without waiting.
bool console_line_at_hand();

// Reads one line of the console input, without its newline, cut at
// kLongestLine characters. Stopped, with no line: the input ended, its end
// was met before, or the run was asked to end (interrupts.h).
line_read read_console_line(std::string& line);

// Whether the run was ended at the console since it was bound (run_ending.h:
// the input ended, or the run was asked to end): a later read ends it at
// once.
bool run_ended_at_console();
void note_run_ended_at_console();

// The console's own files (console_files.h), where it is bound to the
// process's standard input and output.
console_files files_of_the_console();

}  // namespace textio
