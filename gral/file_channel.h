#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gral/bounded_line.h"
#include "gral/channels.h"
#include "gral/descriptor_io.h"
#include "gral/file_identity.h"
#include "gral/file_replacement.h"
#include "gral/gathered_lines.h"

namespace textio {

// A file open on a channel, over one descriptor: it is opened once, and the
// test of its type, its lock, its cut and every read and write are done on
// that descriptor, so that no renaming in between can make two files of it.
// Reading and writing share one position, as a sequential file does: a write
// after reads cuts the file there first. The lines written are gathered; they
// reach the file when enough have gathered, before a read, a flush, a wait
// for the console or for an output that takes no more, and at the closing.
class file_channel {
public:
    // Opens path with an open status (channels.h). Null when it cannot be
    // opened, and then why says why. The console's own files (console) are
    // not opened to be written.
    static std::unique_ptr<file_channel> open(const std::string& path, std::string_view status, open_failure& why,
                                              const console_files& console);

    // Opens an existing regular file to be read; null for anything else (a
    // device or a pipe, whose reading might never end).
    static std::unique_ptr<file_channel> open_regular_to_read(const std::string& path);

    // Opens the new contents of the file at path, which close puts in its
    // place whole (file_replacement). The system follows path's links, as
    // it would to read it, and the file it finds is the one replaced, in its
    // own folder; a link to a file not there yet makes the file where the
    // system lets it. Null for a file the user may not write, and for one
    // with no write bit whoever the user is (root too): it stays as it is.
    // Written in place instead, as the status "replace" does: what is
    // not a regular file; a file with other names (hard links) or of another
    // owner, which a new file would part from those names or that owner; a
    // file in a folder that takes no new file. Null for the console's own
    // files (console), as open does.
    static std::unique_ptr<file_channel> open_replacement(const std::string& path, const console_files& console);

    file_channel(const file_channel&) = delete;
    file_channel& operator=(const file_channel&) = delete;
    // Hands the gathered lines over and closes the file; a replacement not
    // yet put in place by close is thrown away.
    ~file_channel();

    // The file itself, its links followed: what the user is shown.
    const std::string& path() const { return path_; }

    bool writing() const { return writing_; }

    // Whether a line has failed to reach the file so far.
    bool failed() const { return failed_; }

    // One line without its newline; false at the end of the file. A line is
    // cut at kLongestLine characters, the rest passed over.
    bool read_line(std::string& line);

    void put(std::string_view text)
    {
        if (!writing_) begin_writing();
        lines_.put(text, writer{this});
    }

    char* room(std::size_t size, std::size_t slack)
    {
        if (!writing_) begin_writing();
        return lines_.room(size, slack, writer{this});
    }

    // Writes the gathered lines out. False when they, or any line before
    // them, could not be written.
    bool flush();

    // Closes the file, every line flushed, a replacement put in place.
    // False when anything failed, the closing itself included.
    bool close();

private:
    explicit file_channel(int descriptor);

    struct writer {
        file_channel* file;
        void operator()(std::string_view text) const { file->write_out(text); }
    };

    static std::unique_ptr<file_channel> written_in_place(int descriptor, const std::string& path, open_failure& why);
    bool hold_and_cut(bool cut, open_failure& why);
    void write_out(std::string_view text);
    void begin_writing();
    int next_character();
    void take_path(const std::string& typed);

    int descriptor_;
    write_style style_ = write_style::nonblocking;
    std::string path_;
    bool writing_ = false;
    bool failed_ = false;
    bool at_end_ = false;            // a read met the end of the file
    bool last_line_unended_ = false;  // the last line read ended the file without a newline
    std::unique_ptr<char[]> read_buffer_;
    std::size_t read_position_ = 0;
    std::size_t read_end_ = 0;
    std::optional<file_replacement> replacement_;  // the new contents of a file, written on descriptor_
    gathered_lines lines_;
};

}  // namespace textio
