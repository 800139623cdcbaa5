#include "gral/replacement_opening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "gral/descriptor_io.h"
#include "gral/file_opening.h"
#include "gral/file_replacement.h"

namespace textio {
namespace {

bool is_link(const std::string& path)
{
    struct stat name {};
    return ::lstat(path.c_str(), &name) == 0 && S_ISLNK(name.st_mode);
}

mode_t creation_mode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::unique_ptr<file_channel> open_replacement_channel(const std::string& path, const console_files& console)
{
    if (path.empty()) return nullptr;
    open_failure why = open_failure::cannot_open;
    // The system resolves the name, links and all, and refuses what it
    // refuses to a reader (another user's link in a sticky folder) and a
    // file the user may not write. A named pipe opens only where it has a
    // reader.
    int existing = ::open(path.c_str(), O_WRONLY | kChannelOpenFlags);
    const bool missing = existing < 0 && errno == ENOENT;
    if (missing && is_link(path)) {
        // A link to a file not there yet: the system makes the file where
        // it would follow the link, or refuses as it would to a reader.
        existing = ::open(path.c_str(), O_WRONLY | O_CREAT | kChannelOpenFlags, 0666);
        if (existing < 0) return nullptr;
    }
    std::string target = path;
    struct stat file {};
    std::optional<file_replacement> replacement;
    if (existing >= 0) {
        // The console's own files, as an opening by status refuses them: a
        // new file in the place of the transcript (or of standard error's)
        // would leave the console writing to a file no name holds; in the
        // place of the answers, the answers would be lost.
        if (::fstat(existing, &file) != 0 || console.hold(identity_of(file))) {
            ::close(existing);
            return nullptr;
        }
        // A file with no write bit was made read-only to be kept as it is;
        // root, whom the system lets write it, keeps it too. (One made just
        // now for a link has what the umask left.)
        if (!missing && (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            ::close(existing);
            return nullptr;
        }
        if (!S_ISREG(file.st_mode) || file.st_nlink != 1 || file.st_uid != ::geteuid()) {
            return written_in_place(existing, path, why);
        }
        target = name_of_descriptor(existing);
        if (target.starts_with('/')) replacement = file_replacement::begin(target, file.st_mode, file.st_gid);
        // A file the user may write in a folder where he may not make one is
        // still rewritten, in place.
        if (!replacement) return written_in_place(existing, path, why);
        ::close(existing);
    } else {
        // No file of that name: the new one takes the name itself, where
        // no link is followed.
        if (!missing) return nullptr;
        replacement = file_replacement::begin(path, creation_mode(), std::nullopt);
        if (!replacement) return nullptr;
    }
    return std::make_unique<file_channel>(std::move(*replacement), absolute_or_as_typed(target));
}

}  // namespace textio
