#pragma once

// A program of the system run as a user runs it: in a directory of its own,
// its standard input a pipe the test types into line by line, its output and
// errors kept in files.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace program_run {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This process's environment with options added to some variables (after
// any options they already hold).
inline std::vector<std::string> with_options(const std::vector<std::pair<std::string, std::string>>& added)
{
    std::vector<std::string> environment;
    std::vector<bool> done(added.size(), false);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        for (std::size_t i = 0; i < added.size(); ++i) {
            const std::string prefix = added[i].first + "=";
            if (text.rfind(prefix, 0) != 0) continue;
            text += (text.size() > prefix.size() ? ":" : "") + added[i].second;
            done[i] = true;
        }
        environment.push_back(text);
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (!done[i]) environment.push_back(added[i].first + "=" + added[i].second);
    }
    return environment;
}

// The program running in root/run, its transcript in root/transcript.txt and
// its errors in root/errors.txt.
class running_program {
public:
    running_program(const fs::path& root, std::string program, const std::vector<std::string>& environment)
        : root_(root)
    {
        fs::create_directories(root_ / "run");
        int fds[2];
        if (pipe(fds) != 0) return;
        fcntl(fds[1], F_SETFD, FD_CLOEXEC);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string out = (root_ / "transcript.txt").string();
        const std::string err = (root_ / "errors.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> entries = environment;
        std::vector<char*> envp;
        for (std::string& entry : entries) envp.push_back(entry.data());
        envp.push_back(nullptr);
        // The program runs in its own directory: its settings and plot files go there.
        const fs::path previous = fs::current_path();
        fs::current_path(root_ / "run");
        char* argv[] = {program.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        fs::current_path(previous);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        input_ = fds[1];
    }

    running_program(const running_program&) = delete;
    running_program& operator=(const running_program&) = delete;

    ~running_program()
    {
        if (input_ >= 0) close(input_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }
    // The running program's process, -1 once it has ended.
    pid_t pid() const { return pid_; }

    void type(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            const std::string typed = line + "\n";
            if (write(input_, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) return;
        }
    }

    void end_input()
    {
        close(input_);
        input_ = -1;
    }

    void send(int signal_number) const
    {
        if (pid_ > 0) kill(pid_, signal_number);
    }

    std::string transcript() const { return read_file(root_ / "transcript.txt"); }
    std::string errors() const { return read_file(root_ / "errors.txt"); }

    // Waits (20 seconds at most) until the transcript holds the text, from
    // the given position on.
    bool shows(const std::string& text, std::size_t from = 0) const
    {
        for (int i = 0; i < 1000; ++i) {
            if (transcript().find(text, from) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The exit status (30 seconds at most), or -1.
    int status()
    {
        for (int i = 0; i < 1500 && pid_ > 0; ++i) {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    fs::path run_directory() const { return root_ / "run"; }

private:
    fs::path root_;
    pid_t pid_ = -1;
    int input_ = -1;
};

}  // namespace program_run
