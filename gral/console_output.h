#pragma once

#include <ostream>

// The process's standard output as the console writes it: straight to
// descriptor 1 (the console's lines are gathered before they come here), a
// write waiting only as long as no interrupt has come.
namespace textio {

std::ostream& standard_output();

// Whether out is standard_output().
bool is_standard_output(const std::ostream& out);

}  // namespace textio
