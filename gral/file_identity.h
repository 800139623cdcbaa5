#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace textio {

// Where a file lies: the same pair is the same file, whatever its names.
struct file_identity {
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const file_identity&, const file_identity&) = default;
};

inline file_identity identity_of(const struct stat& file) { return file_identity{file.st_dev, file.st_ino}; }

}  // namespace textio
