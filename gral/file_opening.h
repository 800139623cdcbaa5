#pragma once

#include <fcntl.h>

#include <memory>
#include <string>
#include <string_view>

#include "gral/console_files.h"
#include "gral/file_channel.h"

// How a file is opened on a channel: by an open status, or as a regular file
// to be read. (A settings file rewritten whole: replacement_opening.h.)
namespace textio {

// Why an opening failed.
enum class open_failure {
    cannot_open,          // missing, not allowed, not a file, ...
    held_by_another_run,  // another run holds it open for writing
    console_output,       // the console's own lines are written into it
    console_input,        // the console's lines are read from it
    standard_error,       // the program's standard error goes to it
};

// Opens path with an open status (channels.h, open_file). Null when it
// cannot be opened, and then why says why. The console's own files
// (console) are not opened to be written.
std::unique_ptr<file_channel> open_with_status(const std::string& path, std::string_view status, open_failure& why,
                                               const console_files& console);

// Opens an existing regular file to be read; null for anything else (a
// device or a pipe, whose reading might never end).
std::unique_ptr<file_channel> open_regular_to_read(const std::string& path);

// The file open for writing on descriptor (which the channel then owns,
// else it is closed), written in place as the status "replace" does: a
// regular file locked and emptied. Null, with why, when another run holds
// it or it cannot be emptied.
std::unique_ptr<file_channel> written_in_place(int descriptor, const std::string& path, open_failure& why);

// The full path of a name as the user typed it, for the user to see; the
// name itself when the working folder cannot be told.
std::string absolute_or_as_typed(const std::string& path);

// The flags every opening of a channel's file takes: it never waits for the
// other end of a pipe, and never makes the file a controlling terminal.
inline constexpr int kChannelOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

}  // namespace textio
