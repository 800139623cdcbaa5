#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gral/bounded_line.h"
#include "gral/descriptor_io.h"
#include "gral/file_replacement.h"
#include "gral/gathered_lines.h"

namespace textio {

// A file open on a channel, over one descriptor: it is opened once
// (file_opening.h), and the test of its type, its lock, its cut and every
// read and write are done on that descriptor, so that no renaming in between
// can make two files of it. Reading and writing share one position, as a
// sequential file does: a write after reads cuts the file there first. The
// lines written are gathered; they reach the file when enough have gathered,
// before a read, at a flush (the channels flush every file before a wait
// for the console, and before a write that must wait), and at the closing.
class file_channel {
public:
    // The file open on descriptor, which the channel now owns, written in
    // the given style; path is the file itself, its links followed: what the
    // user is shown.
    file_channel(int descriptor, write_style style, std::string path);

    // The new contents of the file at path, which close puts in its place
    // whole.
    file_channel(file_replacement replacement, std::string path);

    file_channel(const file_channel&) = delete;
    file_channel& operator=(const file_channel&) = delete;
    // Flushes the gathered lines and closes the file; a replacement not yet
    // put in place by close is thrown away, its lines with it.
    ~file_channel();

    const std::string& path() const { return path_; }

    bool writing() const { return writing_; }

    // Whether a line has failed to reach the file so far.
    bool failed() const { return failed_; }

    // One line without its newline. A line is cut at kLongestLine
    // characters, the rest passed over. Stopped: the run was asked to end
    // (interrupts.h), and is not ending yet, while the file was read (a
    // device giving endless data may hold an endless line); the caller ends
    // the run.
    line_read read_line(std::string& line);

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
    struct writer {
        file_channel* file;
        void operator()(std::string_view text) const { file->write_out(text); }
    };

    void write_out(std::string_view text);
    void begin_writing();
    int next_character();

    int descriptor_;
    write_style style_;
    std::string path_;
    bool writing_ = false;
    bool failed_ = false;
    bool at_end_ = false;             // a read met the end of the file
    bool last_line_unended_ = false;  // the last line read ended the file without a newline
    bool stopped_ = false;            // the line being read was stopped
    std::unique_ptr<char[]> read_buffer_;
    std::size_t read_position_ = 0;
    std::size_t read_end_ = 0;
    std::optional<file_replacement> replacement_;  // the new contents of a file, written on descriptor_
    gathered_lines lines_;
};

}  // namespace textio
