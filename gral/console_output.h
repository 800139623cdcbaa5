#pragma once

#include <ostream>

// The process's standard output as the console writes it: the console
// gathers its lines and flushes them here in large pieces, written through a
// descriptor of their own that never blocks (descriptor_io.h), so that a
// console no one reads holds the run only as long as no interrupt has come.
// The first write that fails (a full disk, /dev/full, a reader gone, a write
// given up after an interrupt) is reported once on standard error; the run
// goes on without the console output.
namespace textio {

std::ostream& standard_output();

// Whether out is standard_output().
bool is_standard_output(const std::ostream& out);

// Whether a write on standard_output() has failed: the run then ends with
// status 255.
bool standard_output_failed();

}  // namespace textio
