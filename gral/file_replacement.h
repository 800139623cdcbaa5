#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace textio {

// The new contents of a file, written to a file of their own beside it and
// put in its place by one rename: a reader of the name finds the old file or
// the new one, whole, never a part of either; after a crash or a power loss
// the name holds one or the other.
class file_replacement {
public:
    // Makes the new file in target's folder, with the permissions given (of
    // mode, 0777) and, when given, the group. Empty when the folder takes no
    // new file, or the new file cannot have that group.
    static std::optional<file_replacement> begin(const std::string& target, mode_t mode, std::optional<gid_t> group);

    file_replacement(file_replacement&& other) noexcept;
    file_replacement& operator=(file_replacement&& other) noexcept;
    // A replacement neither committed nor abandoned is abandoned.
    ~file_replacement() { abandon(); }

    // Where the new contents are written.
    int descriptor() const { return descriptor_; }

    // Syncs the new file to the disk, closes it and renames it to the
    // target. False, the new file removed and the target as it was, when
    // any of these fails.
    bool commit();

    // Closes and removes the new file; the target stays as it was.
    void abandon();

private:
    file_replacement(int descriptor, std::string temporary, std::string target);

    int descriptor_;
    std::string temporary_;  // the new file's own name until the rename
    std::string target_;
};

}  // namespace textio
