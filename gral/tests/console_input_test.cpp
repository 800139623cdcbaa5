#include "gral/console_input.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>

namespace {

// The standard input read through its buffer tells whether a whole line is at
// hand; only then can the console read go on without handing over what was
// written. Run in a child process, whose standard input becomes a pipe.
TEST(ConsoleInput, TellsWhetherAWholeLineIsAtHand)
{
    const pid_t pid = fork();
    if (pid == 0) {
        int fds[2];
        if (pipe(fds) != 0 || dup2(fds[0], STDIN_FILENO) < 0) _exit(2);
        const std::string typed = "a\nb\nc";
        if (write(fds[1], typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) _exit(2);
        close(fds[1]);
        std::istream& in = textio::standard_input();
        std::string line;
        int failures = 0;
        failures += textio::holds_complete_line(in);  // nothing read yet
        failures += !std::getline(in, line) || line != "a";
        failures += !textio::holds_complete_line(in);  // "b\n" is at hand
        failures += !std::getline(in, line) || line != "b";
        failures += textio::holds_complete_line(in);  // "c" lacks its newline
        failures += !std::getline(in, line) || line != "c";
        failures += static_cast<bool>(std::getline(in, line));
        _exit(failures == 0 ? 0 : 1);
    }
    int raw = 0;
    ASSERT_EQ(waitpid(pid, &raw, 0), pid);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);

    // A stream it cannot look into counts as one that must wait.
    std::istringstream text("a\nb\n");
    EXPECT_FALSE(textio::holds_complete_line(text));
}

}  // namespace
