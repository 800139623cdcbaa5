// The window program run as a user runs it, on an X server of the test's
// own: a console script typed line by line on its standard input, in a
// directory of its own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "plot/int_qtz/tests/xvfb_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This process's environment with options added to some variables (after
// any options they already hold).
std::vector<std::string> with_options(const std::vector<std::pair<std::string, std::string>>& added)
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

// The program running in its directory, its input a pipe the test types
// into, its output and errors kept in files.
class running_program {
public:
    explicit running_program(const fs::path& root) : root_(root)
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
        // In the sanitized build the program's leak checker is to pass over
        // the font caches of fontconfig and cairo, named by the functions
        // that fill them: the allocations are traced through the libraries'
        // frames for that.
        const fs::path suppressions = root_ / "font_cache_leaks.supp";
        std::ofstream(suppressions) << kFontCacheLeakSuppressions;
        std::vector<std::string> environment = with_options(
            {{"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + suppressions.string()},
             {"ASAN_OPTIONS", "fast_unwind_on_malloc=0"}});
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        // The program runs in its own directory: the settings file goes there.
        const fs::path previous = fs::current_path();
        fs::current_path(root_ / "run");
        std::string program = QUARNELPLOT_QZ;
        char* argv[] = {program.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        fs::current_path(previous);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        input_ = fds[1];
    }

    ~running_program()
    {
        if (input_ >= 0) close(input_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }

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

    std::string transcript() const { return read_file(root_ / "transcript.txt"); }
    std::string errors() const { return read_file(root_ / "errors.txt"); }

    // Waits (20 seconds at most) until the transcript holds the text.
    bool shows(const std::string& text) const
    {
        for (int i = 0; i < 1000; ++i) {
            if (transcript().find(text) != std::string::npos) return true;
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

class QuarnelplotQz : public ::testing::Test {
protected:
    QuarnelplotQz()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("quarnelplot_qz_" + std::string(info->name()) + "_" +
                                             std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    ~QuarnelplotQz() override
    {
        if (!HasFailure()) fs::remove_all(root_);
    }

    fs::path root_;
};

const std::string kDisposeQuestion = " Enter CR = Return to dispose of the plot\n";

TEST_F(QuarnelplotQz, DrawsAPlaneLiveWaitsAtTheDisposeQuestionAndEndsWithStatus0)
{
    xvfb_server server(1440, 900);
    if (server.display_name().empty()) GTEST_SKIP() << server.failure();
    Display* probe = open_probe();
    ASSERT_NE(probe, nullptr);

    running_program program(root_);
    ASSERT_TRUE(program.started());
    // The start banner's return; a plane, which opens the plot: the window
    // device's settings kept, its window name kept; then quit.
    program.type({"", "200", "", "", "9999"});
    ASSERT_TRUE(program.shows(kDisposeQuestion)) << program.transcript();

    // While the program waits, the window shows the plot: the run
    // information, the frame and the plane.
    const unsigned long window = first_mapped_window(probe);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(window_title(probe, window), "QZ Fit A4P");
    {
        const window_pixels pixels(probe, window);
        int dark = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) dark += pixels.dark(x, y) ? 1 : 0;
        }
        EXPECT_GT(dark, 1000) << "the plot is drawn in the window";
        EXPECT_EQ(pixels.width(), 574);
        EXPECT_EQ(pixels.height(), 812);
    }

    program.type({""});
    program.end_input();
    EXPECT_EQ(program.status(), 0) << program.transcript();
    EXPECT_EQ(program.errors(), "");
    const std::string transcript = program.transcript();
    EXPECT_NE(transcript.find(" @ subroutine intplinit             v6.2 2019-01-28\n"), std::string::npos);
    EXPECT_NE(transcript.find(kDisposeQuestion + " New value =  \n"), std::string::npos);
    EXPECT_NE(transcript.find(" The plot window is closed\n"), std::string::npos);
    EXPECT_EQ(read_file(program.run_directory() / "wenda1_ini_u.txt"), " 1 1\n    \n");
    EXPECT_EQ(mapped_windows(probe), 0);
    close_probe(probe);
}

TEST_F(QuarnelplotQz, EndOfInputWithTheWindowOpenDisposesOfItSilentlyAndEndsWithStatus255)
{
    xvfb_server server(1440, 900);
    if (server.display_name().empty()) GTEST_SKIP() << server.failure();
    Display* probe = open_probe();
    ASSERT_NE(probe, nullptr);

    running_program program(root_);
    ASSERT_TRUE(program.started());
    program.type({"", "200", "", ""});
    program.end_input();
    EXPECT_EQ(program.status(), 255);
    EXPECT_EQ(program.errors(), "");
    EXPECT_EQ(program.transcript().find(kDisposeQuestion), std::string::npos);
    EXPECT_EQ(mapped_windows(probe), 0);
    close_probe(probe);
}

TEST_F(QuarnelplotQz, WithoutDisplayTheFirstDrawingSaysSoAndEndsWithStatus255)
{
    const char* before = std::getenv("DISPLAY");
    const std::string kept = before == nullptr ? "" : before;
    unsetenv("DISPLAY");
    running_program program(root_);
    if (before != nullptr) setenv("DISPLAY", kept.c_str(), 1);
    ASSERT_TRUE(program.started());
    program.type({"", "200"});
    program.end_input();
    EXPECT_EQ(program.status(), 255);
    EXPECT_EQ(program.errors(), "");
    const std::string transcript = program.transcript();
    EXPECT_NE(transcript.find(
                  "\n ===> NO X DISPLAY FOR THE PLOT WINDOW (DISPLAY is not set): STOPPING EXECUTION\n"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("Default Settings"), std::string::npos) << "no question asked for the window";
    EXPECT_FALSE(fs::exists(program.run_directory() / "wenda1_ini_u.txt"));
}

}  // namespace
