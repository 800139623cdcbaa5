#include "gral/file_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "gral/interrupts.h"

namespace textio {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kReadBuffer = std::size_t{1} << 14;

constexpr int kCommonFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// A named pipe is opened for reading and writing first, which never waits
// for the other end; it is then opened again through that descriptor (the
// same pipe, whatever its name has become) for the one direction the channel
// needs: a plot written into a pipe must meet a reader that is gone as a
// failed write, not fill a pipe the run itself holds open for reading. A pipe
// that no one reads is no file to write. -1 when it cannot be so opened.
int one_way_pipe(int both_ways, bool to_be_read)
{
    const int one_way = ::open(reopening_path(both_ways).c_str(), (to_be_read ? O_RDONLY : O_WRONLY) | kCommonFlags);
    ::close(both_ways);
    if (one_way < 0 || to_be_read) return one_way;
    pollfd end{one_way, POLLOUT, 0};
    if (::poll(&end, 1, 0) == 1 && (end.revents & POLLERR) != 0) {
        ::close(one_way);
        return -1;
    }
    return one_way;
}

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

file_channel::file_channel(int descriptor) : descriptor_(descriptor) {}

file_channel::~file_channel()
{
    if (replacement_) {
        lines_.drop();
        replacement_.reset();
        return;
    }
    if (descriptor_ >= 0) close();
}

void file_channel::take_path(const std::string& typed)
{
    // The file itself, as the system found it: what the user is shown.
    path_ = name_of_descriptor(descriptor_);
    if (path_.starts_with('/')) return;
    std::error_code error;
    path_ = fs::absolute(typed, error).string();
    if (error) path_ = typed;
}

// The lock is held until the channel closes, and taken before the file is
// cut: a refused opening leaves the other run's file whole. Where the file
// system keeps no such locks, the file is written unlocked.
bool file_channel::hold_and_cut(bool cut, open_failure& why)
{
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        why = open_failure::held_by_another_run;
        return false;
    }
    return !cut || ::ftruncate(descriptor_, 0) == 0;
}

std::unique_ptr<file_channel> file_channel::open(const std::string& path, std::string_view status,
                                                 open_failure& why, const console_files& console)
{
    why = open_failure::cannot_open;
    if (path.empty()) return nullptr;
    const bool to_be_read = status == "old";
    int descriptor = -1;
    bool write_only = false;
    if (to_be_read) {
        descriptor = ::open(path.c_str(), O_RDWR | kCommonFlags);
        // A file the user may only read (a colour table from a shared folder)
        // still opens for reading.
        if (descriptor < 0 && errno != ENOENT) descriptor = ::open(path.c_str(), O_RDONLY | kCommonFlags);
    } else {
        const int create = O_CREAT | (status == "new" ? O_EXCL : 0);
        descriptor = ::open(path.c_str(), O_RDWR | create | kCommonFlags, 0666);
        // A file the user may write but not read (mode 0622: another user's
        // drop box) is written all the same. Such a pipe opens only where it
        // has a reader already.
        if (descriptor < 0 && errno == EACCES) {
            descriptor = ::open(path.c_str(), O_WRONLY | create | kCommonFlags, 0666);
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
    std::unique_ptr<file_channel> channel(new file_channel(descriptor));
    if (S_ISREG(file.st_mode) && !to_be_read && !channel->hold_and_cut(status == "replace", why)) return nullptr;
    channel->style_ = style_of(descriptor);
    channel->take_path(path);
    return channel;
}

std::unique_ptr<file_channel> file_channel::open_regular_to_read(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | kCommonFlags);
    if (descriptor < 0) return nullptr;
    std::unique_ptr<file_channel> channel(new file_channel(descriptor));
    struct stat file {};
    if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) return nullptr;
    channel->take_path(path);
    return channel;
}

// The file open for writing on descriptor, written in place as the status
// "replace" does: a regular file locked and emptied.
std::unique_ptr<file_channel> file_channel::written_in_place(int descriptor, const std::string& path,
                                                             open_failure& why)
{
    std::unique_ptr<file_channel> channel(new file_channel(descriptor));
    struct stat file {};
    if (::fstat(descriptor, &file) != 0) return nullptr;
    if (S_ISREG(file.st_mode) && !channel->hold_and_cut(true, why)) return nullptr;
    channel->style_ = style_of(descriptor);
    channel->take_path(path);
    return channel;
}

std::unique_ptr<file_channel> file_channel::open_replacement(const std::string& path, const console_files& console)
{
    if (path.empty()) return nullptr;
    open_failure why = open_failure::cannot_open;
    // The system resolves the name, links and all, and refuses what it
    // refuses to a reader (another user's link in a sticky folder) and a
    // file the user may not write. A named pipe opens only where it has a
    // reader.
    int existing = ::open(path.c_str(), O_WRONLY | kCommonFlags);
    const bool missing = existing < 0 && errno == ENOENT;
    if (missing && is_link(path)) {
        // A link to a file not there yet: the system makes the file where
        // it would follow the link, or refuses as it would to a reader.
        existing = ::open(path.c_str(), O_WRONLY | O_CREAT | kCommonFlags, 0666);
        if (existing < 0) return nullptr;
    }
    std::string target = path;
    struct stat file {};
    std::optional<file_replacement> replacement;
    if (existing >= 0) {
        // The console's own files, as open refuses them: a new file in the
        // place of the transcript (or of standard error's) would leave the
        // console writing to a file no name holds; in the place of the
        // answers, the answers would be lost.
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
    std::unique_ptr<file_channel> channel(new file_channel(replacement->descriptor()));
    channel->replacement_ = std::move(replacement);
    std::error_code error;
    channel->path_ = fs::absolute(target, error).string();
    if (error) channel->path_ = target;
    channel->style_ = write_style::direct;
    return channel;
}

void file_channel::write_out(std::string_view text)
{
    if (!failed_ && !write_fully(descriptor_, text, style_)) failed_ = true;
}

bool file_channel::flush()
{
    lines_.flush(writer{this});
    return !failed_;
}

bool file_channel::close()
{
    bool written = flush();
    if (replacement_) {
        if (written) {
            written = replacement_->commit();
        } else {
            replacement_->abandon();
        }
        replacement_.reset();
    } else if (::close(descriptor_) != 0 && errno != EINTR) {
        written = false;
    }
    descriptor_ = -1;
    failed_ = !written;
    return written;
}

// A sequential write ends the file at the record written: what follows the
// last line read is cut. Once the end was reached the lines go after the
// last one, which gets the newline it may lack.
void file_channel::begin_writing()
{
    if (!at_end_) {
        const off_t offset = ::lseek(descriptor_, 0, SEEK_CUR);
        if (offset >= 0) {
            const off_t position = offset - static_cast<off_t>(read_end_ - read_position_);
            if (::ftruncate(descriptor_, position) == 0) ::lseek(descriptor_, position, SEEK_SET);
        }
    }
    read_position_ = read_end_ = 0;
    writing_ = true;
    if (at_end_ && last_line_unended_) {
        last_line_unended_ = false;
        put("\n");
    }
}

int file_channel::next_character()
{
    if (read_position_ == read_end_) {
        if (!read_buffer_) read_buffer_ = std::make_unique<char[]>(kReadBuffer);
        const ssize_t count = read_waiting(descriptor_, read_buffer_.get(), kReadBuffer, read_style::read_first);
        if (count == kReadInterrupted) end_run_if_interrupted();
        if (count <= 0) return -1;
        read_position_ = 0;
        read_end_ = static_cast<std::size_t>(count);
    }
    return static_cast<unsigned char>(read_buffer_[read_position_++]);
}

bool file_channel::read_line(std::string& line)
{
    line.clear();
    if (writing_) {
        flush();
        writing_ = false;
    }
    if (at_end_) return false;
    // A file without end (a device giving endless data) may hold an endless
    // line: an interrupt ends its reading as it ends a wait for the console.
    const bounded_line read = read_bounded_line(
        line, [this] { return next_character(); },
        [] {
            end_run_if_interrupted();
            return true;
        });
    at_end_ = !read.ended;
    last_line_unended_ = read.read && !read.ended;
    return read.read;
}

}  // namespace textio
