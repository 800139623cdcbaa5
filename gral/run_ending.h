#pragma once

#include <string>

// Where the run ends for want of input or because it was asked to end
// (interrupts.h): the reads of the system, and the points between whole
// pieces of output that long work passes.
namespace textio {

// Reads one line (without its newline) from a channel (read_channel_line,
// channels.h). Returns false at the end of a file. When the console input
// ends, or once the run was asked to end, it ends the run: it writes one
// line on iocom.iuerrout, the end-of-input line or the one that names the
// signal (" ===> INTERRUPTED (SIGINT): STOPPING EXECUTION"), and ends the
// run with status 255; another thread that asked the run to end ends it its
// own way instead (request_run_end). That end is remembered until the
// console is bound again, so a later read ends the run at once.
bool read_line(int unit, std::string& line);

// Ends the run once it was asked to end (interrupts.h), as a wait for the
// console would: long work calls it between whole pieces of output (a
// curve, a chunk of points), never in the middle of a line of a file. Once
// the run is ending it does nothing.
void end_run_if_asked();

}  // namespace textio
