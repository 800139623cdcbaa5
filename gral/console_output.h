#pragma once

#include <ostream>
#include <string_view>

// The process's standard output as the console writes it: the console
// gathers its lines and flushes them here in large pieces, written through a
// descriptor of their own that never blocks where the system lets one be
// opened (descriptor_io.h, writable_without_blocking), so that a console no
// one reads holds the run only as long as no interrupt has come.
// The first write that fails (a full disk, /dev/full, a reader gone, a write
// given up after an interrupt, a standard output the program was started
// without) is reported once on standard error; the run goes on without the
// console output, and from then on only the lines that report a failure or
// the end of the run are told, on standard error.
namespace textio {

std::ostream& standard_output();

// Whether out is standard_output().
bool is_standard_output(const std::ostream& out);

// Whether a write on standard_output() has failed: the run then ends with
// status 255.
bool standard_output_failed();

// The program was started without a standard output (its descriptor now
// holds the null device, so that no file takes its place): the first write
// on standard_output() fails, and is told as any lost output is.
void standard_output_closed();

// Lines that report a failure or the end of the run, put on
// standard_output() already: when it is lost, now or before it has taken
// them, they are written on standard error too.
void tell_if_standard_output_lost(std::string_view lines);

}  // namespace textio
