#pragma once

#include <optional>

#include "gral/file_identity.h"

namespace textio {

// The files the console reads and writes, and the one its failures are told
// on (standard error), where they are regular files or pipes that a plot
// opened on them would cut, fill or mix with: none is opened to be written.
// (A terminal or a device such as /dev/null may take a plot too.)
struct console_files {
    std::optional<file_identity> input;
    std::optional<file_identity> output;
    std::optional<file_identity> errors;

    // Whether a file is one of them.
    bool hold(const file_identity& file) const { return input == file || output == file || errors == file; }
};

// The console's files where it reads the process's standard input and where
// it writes its standard output; with standard output, standard error's.
console_files console_files_of(bool reads_standard_input, bool writes_standard_output);

}  // namespace textio
