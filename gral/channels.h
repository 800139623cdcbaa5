#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "gral/bounded_line.h"
#include "gral/file_opening.h"

// The channel table. Channels 5 and 6 are the console's input and output
// (console.h); files open on numbered channels of the same table
// (file_channel.h). Every line the system writes or reads passes here, so
// tests can bind the console to in-memory streams and see exactly what a
// user would see. Lines are laid out and written through write.h, and read
// through run_ending.h, which ends the run where the input stops.
namespace textio {

inline constexpr int kConsoleInput = 5;
inline constexpr int kConsoleOutput = 6;

// Binds channels 5 and 6 and forgets any earlier end of the console input.
// The program binds its standard input and output (console_input.h,
// console_output.h); tests bind string streams. The lines still gathered for
// the stream bound before are flushed to it first. From then on a write that
// must wait for its descriptor (descriptor_io.h) has the lines of every file
// flushed first, so that a console no one reads never holds back a plot.
void bind_console(std::istream& in, std::ostream& out);

// Flushes the lines gathered for every file open for writing, then the
// gathered console lines: what was written is seen, and handed to the
// system, while the program waits for the user. The console read calls it
// whenever no whole line of input is at hand. A file whose lines could not
// be written is reported then, by the routine given for it
// (report_write_failure_with), which may end the run.
void flush_before_waiting();

// Writes one whole line, ended by its newline as the layout facility builds
// it, on a channel: the line goes to the channel in one piece. Lines sent to
// a channel that is neither the console output nor an open file are dropped.
void write_ended_line(int unit, std::string_view line);

// The same for a line that reports a failure or the end of the run: on the
// console, when its output is lost (now, or before it has taken the line),
// the line goes to standard error as well, so that it reaches someone.
void write_reported_line(int unit, std::string_view line);

// For the layout's writer (write.h): room for one line of size characters, its newline
// included, on a channel, where the line is built in place; up to slack more
// characters beyond it may be written and are not part of the line. Null
// when the line must go through write_ended_line instead (a channel that is
// neither the console nor an open file, a line too long to gather).
char* line_room(int unit, std::size_t size, std::size_t slack);

// Reads one line (without its newline) from a channel; a carriage return
// that ends it is taken off. A line, of a file or of the console, is cut at
// a few thousand characters, the rest of it passed over. Ended: the end of a
// file, or a channel that holds nothing to read. Stopped: the console input
// ended (now or at an earlier read), or the run was asked to end
// (interrupts.h) and the console was to be read, or a file while the run is
// not ending yet; the caller ends the run (run_ending.h). Before the
// console input is waited for, every file and the console are flushed
// (flush_before_waiting).
line_read read_channel_line(int unit, std::string& line);

// Opens a file on a channel. Status "old": the file must exist, and is
// opened to be read (and written, where the user may; a file the user may
// only read opens for reading); "new": it must not exist; "replace": created
// or emptied; anything else ("unknown"): an existing file is opened, a
// missing one created. A file opened with any status but "old" must be
// writable at once (a pipe that no one reads is not; a file the user may
// write but not read is written), and the run holds an advisory lock on a
// regular file so opened (flock) until it closes the channel: a file another
// run holds so is not opened, nor the file or pipe the console's lines go to
// or come from, nor standard error's. A channel still open is closed first.
// Returns false when the file cannot be opened, and then tells why in *why
// when given (file_opening.h).
bool open_file(int unit, const std::string& path, std::string_view status, open_failure* why = nullptr);

// Opens an existing regular file on a channel to be read: not a folder, a
// device or a pipe, whose reading might never end.
bool open_regular_file(int unit, const std::string& path);

// Opens a channel for the new contents of the file at path, written beside
// it and put in its place whole by close: a run that reads the file
// meanwhile finds the old contents, and a run that ends before the close
// leaves them; the new file is on the disk before it takes the name. The
// system follows a link as it would to read the file, and the file it leads
// to is replaced. A file the user may not write, or one with no write bit
// (root too), is not opened, and stays as it is; nor is the file or pipe
// the console's lines go to or come from, or standard error's. Written in
// place, as "replace" does: what is not a regular file, a file with other
// names (hard links) or of another owner, and one in a folder where no file
// can be made (replacement_opening.h).
bool open_replacement(int unit, const std::string& path);

// Who reports that lines written on the channel could not reach its file,
// when this is found while the lines are flushed before a wait. Forgotten
// when the channel closes.
void report_write_failure_with(int unit, void (*report)());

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

// Closes every file channel, a replacement not put in place thrown away,
// then flushes the console; main calls it when the run ends.
void close_all();

}  // namespace textio
