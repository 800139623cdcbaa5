#pragma once

#include <initializer_list>
#include <string_view>

#include "gral/headtail.h"
#include "gral/layout.h"
#include "gral/reader.h"

// A device's settings file: one line of settings laid out by the device's
// layout, then a line of blanks; read back by the same layout, so that the
// file has one encoding. name is the file's name in the working folder.
namespace settings_file {

// Reads the settings line into the variables (see textio::read_laid_out).
// False when the file is missing or is no regular file (a link to a device,
// say), or when the line cannot be read.
bool read(int unit, std::string_view name, std::string_view layout,
          std::initializer_list<textio::laid_out_variable> variables);

// Replaces the file by the settings line and the line of blanks. False when
// it cannot be created or written.
bool write(int unit, std::string_view name, std::string_view layout, std::initializer_list<textio::value> values);

// After the file was written (written) or not: the line that says it was
// updated or created, or the warning that the settings serve this plot only
// (not worth ending the run for: the opening goes on with them). Inside the
// routine's menu frame when menu is given; otherwise between two rules, a
// warning without them.
void tell_rewrite(std::string_view name, bool written, const routine_identity* menu);

}  // namespace settings_file
