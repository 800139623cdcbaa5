#pragma once

// Permissions tested as a user meets them, also where the tests run as root
// (who may write any file): the check runs in a child process that, under
// root, gives up its rights for those of the unprivileged user "nobody".

#include <grp.h>
#include <unistd.h>

#include <string>

#include "tests/support/in_child.h"

namespace unprivileged {

// The user and group ids of nobody and nogroup on Debian.
inline constexpr int kNobody = 65534;

// Runs check() in a child process, as nobody when this process is root.
// True when check returned true; false when it returned false or could not
// run. check must not use the test framework's assertions.
template <class Check>
bool holds(Check&& check)
{
    return child_process::holds([&] {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            return false;
        }
        return static_cast<bool>(check());
    });
}

// What a shell command line starts with to run a program as nobody when this
// process is root (setpriv, from util-linux); nothing otherwise.
inline std::string command_prefix()
{
    if (geteuid() != 0) return {};
    const std::string id = std::to_string(kNobody);
    return "setpriv --reuid=" + id + " --regid=" + id + " --clear-groups ";
}

}  // namespace unprivileged
