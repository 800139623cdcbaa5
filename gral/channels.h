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
// The program binds its standard input and output (console_input.h,
// console_output.h); tests bind string streams. The lines still gathered for
// the stream bound before are flushed to it first.
void bind_console(std::istream& in, std::ostream& out);

// The console lines are gathered and flushed to the bound output stream in
// large pieces: before the console input is waited for, when enough have
// gathered, when the console is bound again, at close_all, and here.
// Whoever reads the bound output stream, or writes on it by another way,
// calls this first; it also flushes the stream.
void flush_console();

// Flushes the lines gathered for every file open for writing, then the
// gathered console lines: what was written is seen, and is on disk, while
// the program waits for the user. The console read calls it
// whenever no whole line of input is at hand. A file whose lines could not
// be written is reported then, by the routine given for it
// (report_write_failure_with), which may end the run.
void flush_before_waiting();

// Writes one whole line on a channel; the newline is added here.
void write_line(int unit, std::string_view line);

// The same for a line that ends in its newline already, as the layout
// facility builds it: the line goes to the channel in one piece.
void write_ended_line(int unit, std::string_view line);

// The same for a line that reports a failure or the end of the run: on the
// console, when its output is lost (now, or before it has taken the line),
// the line goes to standard error as well, so that it reaches someone.
void write_reported_line(int unit, std::string_view line);

// For the layout facility: room for one line of size characters, its newline
// included, on a channel, where the line is built in place; up to slack more
// characters beyond it may be written and are not part of the line. Null
// when the line must go through write_ended_line instead (a channel that is
// neither the console nor an open file, a line too long to gather).
char* line_room(int unit, std::size_t size, std::size_t slack);

// Reads one line (without its newline) from a channel. Returns false at the
// end of a file. A line, of a file or of the console, is cut at a few
// thousand characters, the rest of it passed over. At the end of the console
// input, or once an interrupt has come (interrupts.h), it writes one line on
// iocom.iuerrout and ends the run with status 255; that end is remembered,
// so a later read ends the run at once.
bool read_line(int unit, std::string& line);

// Ends the run once it was asked to end (interrupts.h), as a wait for the
// console would: long work calls it between whole pieces of output (a
// curve, a chunk of points), never in the middle of a line of a file. Once
// the run is ending it does nothing.
void end_run_if_interrupted();

// Whether the channel reads the console (where the end of input ends the run).
bool is_console_input(int unit);

// Why an opening failed.
enum class open_failure {
    cannot_open,          // missing, not allowed, not a file, ...
    held_by_another_run,  // another run holds it open for writing
    console_output,       // the console's own lines are written into it
    console_input,        // the console's lines are read from it
    standard_error,       // the program's standard error goes to it
};

// Opens a file on a channel. Status "old": the file must exist, and is
// opened to be read (and written, where the user may; a file the user may
// only read opens for reading); "new": it must not exist; "replace": created
// or emptied; anything else ("unknown"): an existing file is opened, a
// missing one created. A file opened with any status but "old" must be
// writable at once (a pipe that no one reads is not; a file the user may
// write but not read is written), and the run holds an advisory lock on a
// regular file so opened (flock) until it closes the channel: a file another
// run holds so is not opened, nor the file or pipe the console's lines go to
// or come from, nor standard error's. A channel still open is closed first. Returns false when the
// file cannot be opened, and then tells why in *why when given.
bool open_file(int unit, const std::string& path, std::string_view status, open_failure* why = nullptr);

// Opens an existing regular file on a channel to be read: not a folder, a
// device or a pipe, whose reading might never end.
bool open_regular_file(int unit, const std::string& path);

// Opens a channel for the new contents of the file at path, written beside
// it and put in its place whole by close: a run that reads the file
// meanwhile finds the old contents, and a run that ends before the close
// leaves them; the new file is on the disk before it takes the name. The
// system follows a link as it would to read the file, and the file it leads
// to is replaced. A file the user may not write is not opened, and stays as
// it is; nor is the file or pipe the console's lines go to or come from, or
// standard error's.
// Written in place, as "replace" does: what is not a regular file, a
// file with other names (hard links) or of another owner, and one in a
// folder where no file can be made.
bool open_replacement(int unit, const std::string& path);

// Who reports that lines written on the channel could not reach its file,
// when this is found while the lines are flushed before a wait. Forgotten
// when the channel closes.
void report_write_failure_with(int unit, void (*report)());

bool is_open(int unit);

// The full path of the file open on a channel, its links followed (empty
// when none).
std::string path_of(int unit);

// Closes the channel, its lines flushed, a replacement put in place.
// False when a line or the closing failed (a network file system may tell
// of a failed write only here).
bool close(int unit);

// Whether a line written on a file channel has failed to reach the file so
// far. Lines are buffered: a full disk shows when the buffer is written out,
// at the latest at flush_file. False for a channel that holds no file.
bool write_failed(int unit);

// Writes the buffered lines of a file channel out to the file. False when
// they, or any line before them, could not be written.
bool flush_file(int unit);

// Closes every file channel, a replacement not put in place thrown away;
// main calls it when the run ends.
void close_all();

}  // namespace textio
