/*
 * Writes a file's new contents into a hidden temporary beside the target and swaps it in with one
 * rename. begin creates the temporary and sets its mode and group; the caller writes through
 * descriptor(), then calls either commit, which syncs, closes and renames, or abandon, which
 * closes and unlinks. A move hands over the descriptor and the temporary's name, leaving the
 * source with -1 and an empty name, so that the source's destructor touches nothing.
 */
#include "gral/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace textio {

file_replacement::file_replacement(int descriptor, std::string temporary, std::string target)
    : descriptor_(descriptor), temporary_(std::move(temporary)), target_(std::move(target))
{
}

file_replacement::file_replacement(file_replacement&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      temporary_(std::move(other.temporary_)),
      target_(std::move(other.target_))
{
    // Cleared because a moved-from string need not be empty; otherwise the source's destructor
    // could unlink the file this object now owns.
    other.temporary_.clear();
}

file_replacement& file_replacement::operator=(file_replacement&& other) noexcept
{
    if (this != &other) {
        // Whatever this object held is closed and removed first, so a replacement that is
        // overwritten leaves no temporary behind.
        abandon();
        descriptor_ = std::exchange(other.descriptor_, -1);
        temporary_ = std::move(other.temporary_);
        other.temporary_.clear();
        target_ = std::move(other.target_);
    }
    return *this;
}

std::optional<file_replacement> file_replacement::begin(const std::string& target, mode_t mode,
                                                        std::optional<gid_t> group)
{
    // Hidden, and in the target's own folder: the rename must stay within
    // one file system.
    const std::filesystem::path name(target);
    std::filesystem::path hidden = ".";
    hidden += name.filename();
    hidden += ".XXXXXX";
    // Example: target "data/plot.cfg" gives "data/.plot.cfg.XXXXXX", whose six X mkostemp
    // replaces. A bare name has an empty parent, and the temporary lands in the working folder.
    std::string temporary = (name.parent_path() / hidden).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    // Built before fchmod and fchown, so that an early return destroys it, and its abandon closes
    // and unlinks the temporary.
    file_replacement replacement(descriptor, std::move(temporary), target);
    // Only the permission bits are kept: 04755 becomes 0755.
    if (::fchmod(descriptor, mode & 0777) != 0) return std::nullopt;
    // An owner of -1 leaves the owner unchanged, so only the group is set.
    if (group && ::fchown(descriptor, static_cast<uid_t>(-1), *group) != 0) return std::nullopt;
    return replacement;
}

bool file_replacement::commit()
{
    if (descriptor_ < 0) return false;
    bool done = ::fsync(descriptor_) == 0;
    // EINTR from close is not counted as a failure. The descriptor is marked -1 in every case, so
    // it is never closed twice.
    if (::close(descriptor_) != 0 && errno != EINTR) done = false;
    descriptor_ = -1;
    // The rename is tried only after the sync and the close succeeded, so the target never takes
    // contents that may not be on disk.
    done = done && std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!done) ::unlink(temporary_.c_str());
    // Cleared in both outcomes, so the destructor's abandon unlinks nothing afterwards.
    temporary_.clear();
    return done;
}

void file_replacement::abandon()
{
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace textio
