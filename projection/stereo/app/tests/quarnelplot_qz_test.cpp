// The window program run as a user runs it, on an X server of the test's
// own: a console script typed line by line on its standard input, in a
// directory of its own.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plot/int_qtz/tests/xvfb_server.h"
#include "projection/stereo/app/tests/running_program.h"

namespace {

namespace fs = std::filesystem;

using program_run::read_file;

// The window program, whose leak checker (in the sanitized build) is to pass
// over the font caches of fontconfig and cairo, named by the functions that
// fill them: the allocations are traced through the libraries' frames for that.
class running_program : public program_run::running_program {
public:
    explicit running_program(const fs::path& root)
        : program_run::running_program(root, QUARNELPLOT_QZ, environment(root))
    {
    }

private:
    static std::vector<std::string> environment(const fs::path& root)
    {
        fs::create_directories(root);
        const fs::path suppressions = root / "font_cache_leaks.supp";
        std::ofstream(suppressions) << kFontCacheLeakSuppressions;
        return program_run::with_options(
            {{"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + suppressions.string()},
             {"ASAN_OPTIONS", "fast_unwind_on_malloc=0"}});
    }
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

// The dialogue of a transcript: what follows the start banner's pause, up to
// the end banner, where the date, the times and the machine are told.
std::string dialogue_of(const std::string& transcript)
{
    const auto begin = transcript.find(" @ subroutine trigoset ");
    const auto end = transcript.rfind(" @ PROGRAM quarnelplot\n");
    if (begin == std::string::npos || end == std::string::npos || end < begin) return transcript;
    return transcript.substr(begin, end - begin);
}

// The README's window session, answer for answer (keep the two alike): with
// the settings kept, the opening asks the window's name where the PostScript
// program asks the file's; the window, named as typed, shows the plane and
// its pole while the program waits at the menu, and stays until the Return
// that answers 20. The dialogue is the one of the case readme_window_example
// (QUARNEL_UPDATE_FIXTURES=1 writes it instead).
TEST_F(QuarnelplotQz, TheReadmeWindowSessionShowsItsPlotUntilTheCloseIsAnswered)
{
    xvfb_server server(1440, 900);
    if (server.display_name().empty()) GTEST_SKIP() << server.failure();
    Display* probe = open_probe();
    ASSERT_NE(probe, nullptr);

    running_program program(root_);
    ASSERT_TRUE(program.started());
    program.type({"", "60", "30", "61", "20", "200", "", "bedding", "60", "300", "61", "70", "100", ""});
    // The symbol menu's choice kept, then the main menu waits.
    const std::string kept_symbols = " New value =            99\n";
    ASSERT_TRUE(program.shows(kept_symbols)) << program.transcript();
    ASSERT_TRUE(program.shows(" Enter your choice\n", program.transcript().find(kept_symbols))) << program.transcript();
    const unsigned long window = first_mapped_window(probe);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(window_title(probe, window), "bedding");
    {
        const window_pixels pixels(probe, window);
        int dark = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) dark += pixels.dark(x, y) ? 1 : 0;
        }
        EXPECT_GT(dark, 1000) << "the plot is drawn in the window";
    }

    program.type({"20"});
    ASSERT_TRUE(program.shows(kDisposeQuestion)) << program.transcript();
    EXPECT_EQ(mapped_windows(probe), 1);
    program.type({"", "999", ""});
    program.end_input();
    EXPECT_EQ(program.status(), 0) << program.transcript();
    EXPECT_EQ(program.errors(), "");
    EXPECT_EQ(mapped_windows(probe), 0);
    EXPECT_EQ(read_file(program.run_directory() / "wenda1_ini_u.txt"), " 1 1\n    \n");
    const fs::path fixture = fs::path(QUARNEL_PROGRAM_FIXTURES) / "readme_window_example" / "dialogue.txt";
    const std::string dialogue = dialogue_of(program.transcript());
    const char* update = std::getenv("QUARNEL_UPDATE_FIXTURES");
    if (update != nullptr && std::string(update) == "1") {
        fs::create_directories(fixture.parent_path());
        std::ofstream(fixture, std::ios::binary) << dialogue;
    } else {
        EXPECT_EQ(read_file(fixture), dialogue) << fixture;
    }
    close_probe(probe);
}

}  // namespace
