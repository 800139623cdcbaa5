#pragma once

#include <string>
#include <string_view>

#include "gral/file_identity.h"

// The console as the channels use it: channels 5 and 6 bound to streams, the
// lines written on 6 gathered before they reach its stream. The binding
// itself and flush_console are declared in channels.h.
namespace textio {

void put_console_text(std::string_view text);
// After put_console_text: the text reports a failure or the end of the run.
void console_text_reported(std::string_view text);
char* console_room(std::size_t size, std::size_t slack);
bool console_bound_for_input();

// Reads one line of the console input, without its newline, cut at
// kLongestLine characters. At the end of the input, or after an
// interrupt, it ends the run (end_of_console_input).
void read_console_line(std::string& line);

// Writes the end-of-input line on iocom.iuerrout, or after an interrupt the
// line that names its signal (" ===> INTERRUPTED (SIGINT): STOPPING
// EXECUTION"), and ends the run with status 255; a later call ends it at
// once. Another thread that asked the run to end ends it its own way.
[[noreturn]] void end_of_console_input();

// The regular files or the pipes the console reads its lines from and
// writes them to, where it reads the process's standard input from one and
// writes its standard output into one; with standard output, standard
// error's.
console_files files_of_the_console();

}  // namespace textio
