#include "gral/file_channel.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "gral/interrupts.h"

namespace textio {
namespace {

constexpr std::size_t kReadBuffer = std::size_t{1} << 14;

// A read is stopped where the run would end for an interrupt: once it was
// asked to end, until it ends.
bool read_to_stop() { return run_end_asked() && !run_ending_begun(); }

}  // namespace

file_channel::file_channel(int descriptor, write_style style, std::string path)
    : descriptor_(descriptor), style_(style), path_(std::move(path))
{
}

file_channel::file_channel(file_replacement replacement, std::string path)
    : descriptor_(replacement.descriptor()), style_(write_style::direct), path_(std::move(path)),
      replacement_(std::move(replacement))
{
}

file_channel::~file_channel()
{
    if (replacement_) {
        lines_.drop();
        replacement_.reset();
        return;
    }
    if (descriptor_ >= 0) close();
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
        if (count == kReadInterrupted && read_to_stop()) stopped_ = true;
        if (count <= 0) return -1;
        read_position_ = 0;
        read_end_ = static_cast<std::size_t>(count);
    }
    return static_cast<unsigned char>(read_buffer_[read_position_++]);
}

line_read file_channel::read_line(std::string& line)
{
    line.clear();
    if (writing_) {
        flush();
        writing_ = false;
    }
    if (at_end_) return line_read::ended;
    // A file without end (a device giving endless data) may hold an endless
    // line: it is stopped where a wait for the console would be.
    stopped_ = false;
    const bounded_line read = read_bounded_line(
        line, [this] { return stopped_ ? -1 : next_character(); },
        [this] {
            if (read_to_stop()) stopped_ = true;
            return !stopped_;
        });
    if (stopped_) return line_read::stopped;
    at_end_ = !read.ended;
    last_line_unended_ = read.read && !read.ended;
    return read.read ? line_read::line : line_read::ended;
}

}  // namespace textio
