#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>

namespace textio {

// Where a file lies: the same pair is the same file, whatever its names.
struct file_identity {
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const file_identity&, const file_identity&) = default;
};

inline file_identity identity_of(const struct stat& file) { return file_identity{file.st_dev, file.st_ino}; }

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

}  // namespace textio
