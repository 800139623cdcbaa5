#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// The channel table. Channels 5 and 6 are the console's input and output;
// files open on numbered channels of the same table. Every line the system
// writes or reads passes here, so tests can bind the console to in-memory
// streams and see exactly what a user would see.
namespace textio {

inline constexpr int kConsoleInput = 5;
inline constexpr int kConsoleOutput = 6;

// Binds channels 5 and 6 and forgets any earlier end of the console input.
// The program binds its standard input (console_input.h) and std::cout;
// tests bind string streams. The lines still gathered for the stream bound
// before are handed to it first.
void bind_console(std::istream& in, std::ostream& out);

// The console lines are gathered and handed to the bound output stream in
// large pieces: before the console input is waited for, when enough have
// gathered, at close_all, and here. Whoever reads the bound output stream, or
// writes on it by another way, calls this first; it also flushes the stream.
void flush_console();

// Hands the gathered console lines, and the lines gathered for every file
// open for writing, to the system: what was written is seen, and is on disk,
// while the program waits for the user. The console read calls it whenever
// no whole line of input is at hand.
void hand_over_before_waiting();

// From now on an interrupt (SIGINT), a termination request (SIGTERM) or a
// hang-up (SIGHUP) ends the console input: the read waiting for an answer, or
// the next one, ends the run as the end of the input does, so that main still
// finishes what is open. A long drawing or the reading of an endless file
// line ends as soon as it looks (end_run_if_interrupted). A second such
// signal acts at once. A console output that is gone (SIGPIPE) no longer ends
// the run.
void end_console_input_on_interrupt();

// Ends the run as the end of the console input does when an interrupt, a
// termination request or a hang-up has come. Long work calls it between
// whole pieces of output (a curve, a chunk of points), never in the middle
// of a line of a file.
void end_run_if_interrupted();

// Writes one whole line on a channel; the newline is added here.
void write_line(int unit, std::string_view line);

// The same for a line that ends in its newline already, as the layout
// facility builds it: the line goes to the channel in one piece.
void write_ended_line(int unit, std::string_view line);

// For the layout facility: room for one line of size characters, its newline
// included, on a channel, where the line is built in place; up to slack more
// characters beyond it may be written and are not part of the line. Null
// when the line must go through write_ended_line instead (a channel that is
// neither the console nor an open file, a line too long to gather).
char* line_room(int unit, std::size_t size, std::size_t slack);

// Reads one line (without its newline) from a channel. Returns false at the
// end of a file. A line of a file is cut at a few thousand characters, the
// rest of it passed over. At the end of the console input it writes one line
// on iocom.iuerrout and ends the run with status 255; that end is
// remembered, so a later read ends the run at once.
bool read_line(int unit, std::string& line);

// Whether the channel reads the console (where the end of input ends the run).
bool is_console_input(int unit);

// Why an opening failed.
enum class open_failure {
    cannot_open,          // missing, not allowed, not a file, ...
    held_by_another_run,  // another run holds it open for writing
};

// Opens a file on a channel. Status "old": the file must exist, and is
// opened to be read (and written, where the user may; a file the user may
// only read opens for reading); "new": it must not exist; "replace": created
// or emptied; anything else ("unknown"): an existing file is opened, a
// missing one created. A file opened with any status but "old" must be
// writable at once (a pipe that no one reads is not), and the run holds an
// advisory lock on a regular file so opened (flock) until it closes the
// channel: a file another run holds so is not opened. A channel still open
// is closed first. Returns false when the file cannot be opened, and then
// tells why in *why when given.
bool open_file(int unit, const std::string& path, std::string_view status, open_failure* why = nullptr);

// Whether the path names a regular file (after links): not a folder, a
// device or a pipe, whose reading might never end.
bool is_regular_file(const std::string& path);

bool is_open(int unit);

// The full path of the file open on a channel, its links followed (empty
// when none).
std::string path_of(int unit);

void close(int unit);

// Whether a line written on a file channel has failed to reach the file so
// far. Lines are buffered: a full disk shows when the buffer is written out,
// at the latest at flush_file. False for a channel that holds no file.
bool write_failed(int unit);

// Writes the buffered lines of a file channel out to the file. False when
// they, or any line before them, could not be written.
bool flush_file(int unit);

// Closes every file channel; main calls it when the run ends.
void close_all();

}  // namespace textio
