#pragma once

// What changes the whole process (its signal handlers, its standard
// descriptors, its user) tested in a child process of its own, so that no
// other test sees the change.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace child_process {

// Runs check() in a child process. True when check returned true; false when
// it returned false, died or could not run. check must not use the test
// framework's assertions.
template <class Check>
bool holds(Check&& check)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(check() ? 0 : 1);
    int raw = 0;
    if (pid < 0 || waitpid(pid, &raw, 0) != pid) return false;
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

}  // namespace child_process
