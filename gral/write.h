#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "gral/layout.h"

// Writing on a channel (channels.h): the lines a layout (layout.h) produces
// for the values, built where the channel gathers its lines.
namespace textio {

void write(int unit, std::string_view layout, std::initializer_list<value> values = {});
void write(int unit, std::string_view layout, std::span<const value> values);
void write(int unit, const bound_layout& layout, std::initializer_list<value> values = {});

// Writes the lines as lines that report a failure or the end of the run
// (write_reported_line): they reach standard error when the console output
// is lost.
void write_report(int unit, std::string_view layout, std::initializer_list<value> values = {});

}  // namespace textio
