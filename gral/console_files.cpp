#include "gral/console_files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace textio {
namespace {

// The file or pipe open on a standard descriptor, when it is one.
std::optional<file_identity> file_or_pipe_on(int descriptor)
{
    struct stat file {};
    if (::fstat(descriptor, &file) != 0 || !(S_ISREG(file.st_mode) || S_ISFIFO(file.st_mode))) return std::nullopt;
    return identity_of(file);
}

}  // namespace

console_files console_files_of(bool reads_standard_input, bool writes_standard_output)
{
    console_files files;
    if (reads_standard_input) files.input = file_or_pipe_on(STDIN_FILENO);
    if (writes_standard_output) {
        files.output = file_or_pipe_on(STDOUT_FILENO);
        // Where the console output's failures are told.
        files.errors = file_or_pipe_on(STDERR_FILENO);
    }
    return files;
}

}  // namespace textio
