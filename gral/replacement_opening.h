#pragma once

#include <memory>
#include <string>

#include "gral/console_files.h"
#include "gral/file_channel.h"

namespace textio {

// Opens the new contents of the file at path, which close puts in its place
// whole (file_replacement.h). The system follows path's links, as it would
// to read it, and the file it finds is the one replaced, in its own folder;
// a link to a file not there yet makes the file where the system lets it.
// Null for a file the user may not write, and for one with no write bit
// whoever the user is (root too): it stays as it is. Written in place
// instead, as the status "replace" does: what is not a regular file; a
// file with other names (hard links) or of another owner, which a new file
// would part from those names or that owner; a file in a folder that takes
// no new file. Null for the console's own files (console), as an opening by
// status refuses them to be written.
std::unique_ptr<file_channel> open_replacement_channel(const std::string& path, const console_files& console);

}  // namespace textio
