#include "gral/file_opening.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "gral/descriptor_io.h"

namespace textio {
namespace {

namespace fs = std::filesystem;

// A named pipe is opened for reading and writing first, which never waits
// for the other end; it is then opened again through that descriptor (the
// same pipe, whatever its name has become) for the one direction the channel
// needs: a plot written into a pipe must meet a reader that is gone as a
// failed write, not fill a pipe the run itself holds open for reading. A pipe
// that no one reads is no file to write. -1 when it cannot be so opened.
int one_way_pipe(int both_ways, bool to_be_read)
{
    const int one_way =
        ::open(reopening_path(both_ways).c_str(), (to_be_read ? O_RDONLY : O_WRONLY) | kChannelOpenFlags);
    ::close(both_ways);
    if (one_way < 0 || to_be_read) return one_way;
    pollfd end{one_way, POLLOUT, 0};
    if (::poll(&end, 1, 0) == 1 && (end.revents & POLLERR) != 0) {
        ::close(one_way);
        return -1;
    }
    return one_way;
}

// The file itself, as the system found it: what the user is shown.
std::string shown_path(int descriptor, const std::string& typed)
{
    std::string path = name_of_descriptor(descriptor);
    return path.starts_with('/') ? path : absolute_or_as_typed(typed);
}

// The lock is held until the channel closes, and taken before the file is
// cut: a refused opening leaves the other run's file whole. Where the file
// system keeps no such locks, the file is written unlocked.
bool hold_and_cut(int descriptor, bool cut, open_failure& why)
{
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        why = open_failure::held_by_another_run;
        return false;
    }
    return !cut || ::ftruncate(descriptor, 0) == 0;
}

}  // namespace

std::string absolute_or_as_typed(const std::string& path)
{
    std::error_code error;
    std::string absolute = fs::absolute(path, error).string();
    return error ? path : absolute;
}

std::unique_ptr<file_channel> open_with_status(const std::string& path, std::string_view status, open_failure& why,
                                               const console_files& console)
{
    why = open_failure::cannot_open;
    if (path.empty()) return nullptr;
    const bool to_be_read = status == "old";
    int descriptor = -1;
    bool write_only = false;
    if (to_be_read) {
        descriptor = ::open(path.c_str(), O_RDWR | kChannelOpenFlags);
        // A file the user may only read (a colour table from a shared folder)
        // still opens for reading.
        if (descriptor < 0 && errno != ENOENT) descriptor = ::open(path.c_str(), O_RDONLY | kChannelOpenFlags);
    } else {
        const int create = O_CREAT | (status == "new" ? O_EXCL : 0);
        descriptor = ::open(path.c_str(), O_RDWR | create | kChannelOpenFlags, 0666);
        // A file the user may write but not read (mode 0622: another user's
        // drop box) is written all the same. Such a pipe opens only where it
        // has a reader already.
        if (descriptor < 0 && errno == EACCES) {
            descriptor = ::open(path.c_str(), O_WRONLY | create | kChannelOpenFlags, 0666);
            write_only = true;
        }
    }
    if (descriptor < 0) return nullptr;

    struct stat file {};
    if (::fstat(descriptor, &file) != 0 || S_ISDIR(file.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    // Checked before the file is locked or cut. Transcript (or standard
    // error) and plot in one file, or one pipe, would make neither readable;
    // a plot written into the file or pipe the answers come from would cut
    // the answers, or be read as answers.
    if (!to_be_read && console.hold(identity_of(file))) {
        ::close(descriptor);
        why = console.output == identity_of(file)  ? open_failure::console_output
              : console.input == identity_of(file) ? open_failure::console_input
                                                   : open_failure::standard_error;
        return nullptr;
    }
    if (S_ISFIFO(file.st_mode) && !write_only) {
        descriptor = one_way_pipe(descriptor, to_be_read);
        if (descriptor < 0) return nullptr;
    }
    if (S_ISREG(file.st_mode) && !to_be_read && !hold_and_cut(descriptor, status == "replace", why)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<file_channel>(descriptor, style_of(descriptor), shown_path(descriptor, path));
}

std::unique_ptr<file_channel> open_regular_to_read(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | kChannelOpenFlags);
    if (descriptor < 0) return nullptr;
    struct stat file {};
    if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<file_channel>(descriptor, write_style::nonblocking, shown_path(descriptor, path));
}

std::unique_ptr<file_channel> written_in_place(int descriptor, const std::string& path, open_failure& why)
{
    struct stat file {};
    if (::fstat(descriptor, &file) != 0 || (S_ISREG(file.st_mode) && !hold_and_cut(descriptor, true, why))) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<file_channel>(descriptor, style_of(descriptor), shown_path(descriptor, path));
}

}  // namespace textio
