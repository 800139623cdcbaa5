#include "int_sys/file_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "gral/channels.h"
#include "gral/run_end.h"
#include "gral/text.h"
#include "sio_inc.h"
#include "tests/support/console_fixture.h"

namespace {

namespace fs = std::filesystem;

// The working name as the reports and the echo show it: its whole
// 250-character field, trailing blanks included.
std::string field250(std::string_view name)
{
    std::string field(name);
    field.resize(250, ' ');
    return field;
}

const std::string kMenuHead = lines({
    " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
    " @ subroutine opef2                 v5.1 2022-08-01",
    " @=================================================",
});
const std::string kMenuTail = lines({" @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"});
const std::string kDots = " ..........................................";

const std::string kWarningHead = lines({
    " //////////////////////////////////////////////////",
    " ///          subroutine opef2                  ///",
    " ///                  WARNING                   ///",
    " //////////////////////////////////////////////////",
});
const std::string kWarningTailWithPause = lines({
    " ===> HIT RETURN TO CONTINUE",
    " //////////////////////////////////////////////////",
});

const std::string kErrorHead = lines({
    " **************************************************",
    " **************************************************",
    " ***                                            ***",
    " ***          subroutine opef2                  ***",
    " ***                                            ***",
    " ***                   ERROR                    ***",
    " ***                                            ***",
    " **************************************************",
    " **************************************************",
});

const std::string kSorryFace = lines({
    "   ",
    "                    &&&&&&&&&&&&            ",
    "                &&                &&        ",
    "             &&                      &&     ",
    "           &&                          &&   ",
    "          &&                            &&  ",
    "         &&                              && ",
    "         &        &&&          &&&        & ",
    "        &&        &&&          &&&        &&",
    "        &&                                &&",
    "        &&                                &&",
    "        &&                                &&",
    "         &          &&&&&&&&&&&&          & ",
    "         &&      &&&            &&&      && ",
    "          &&   &&                  &&   &&  ",
    "           &&                          &&   ",
    "             &&                      &&     ",
    "                &&                &&        ",
    "                    &&&&&&&&&&&&            ",
    "   ",
});

const std::string kEndOfInput = lines({" ===> END OF CONSOLE INPUT: STOPPING EXECUTION"});

std::string announcement(std::string_view what)
{
    return kMenuHead + lines({" OPENING " + std::string(what) + " FILE"}) + kMenuTail;
}

// Each test runs in a folder of its own, so the names typed are plain
// relative paths, as a user types them.
class FileDialogTest : public ConsoleTest {
protected:
    FileDialogTest()
    {
        std::string pattern = (fs::temp_directory_path() / "quarnel-opef2-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    ~FileDialogTest() override
    {
        textio::close_all();
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    static void make_file(const fs::path& path, std::string_view text)
    {
        if (path.has_parent_path()) fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    static std::string first_line_of(int unit)
    {
        std::string line;
        textio::read_line(unit, line);
        return line;
    }

    fs::path folder_;
    fs::path previous_;
};

TEST_F(FileDialogTest, TypedNameOfMissingOldFileIsReportedAndAskedAgain)
{
    make_file("good.txt", "first line\n");
    std::string cfile = blank_padded("colors.txt", 25);
    feed(lines({"missing.txt", "", "good.txt"}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "data", 20, "old", 0); }), std::nullopt);

    EXPECT_EQ(take_output(),
              announcement("data") +
                  lines({
                      kDots,
                      " Enter data file name",
                      " or return for default value",
                      " Default = colors.txt",
                      " New value = " + field250("missing.txt"),
                      kDots,
                  }) +
                  kWarningHead +
                  lines({
                      " COULD NOT OPEN data FILE",
                      " File name = " + field250("missing.txt"),
                      " for unit =   20",
                      " ===> RETRYING",
                  }) +
                  kWarningTailWithPause + announcement("data") +
                  lines({
                      kDots,
                      " Enter data file name",
                      " or return for default value",
                      " Default = missing.txt",
                      " New value = " + field250("good.txt"),
                      kDots,
                  }));
    EXPECT_EQ(cfile, "good.txt                 ");
    EXPECT_EQ(first_line_of(20), "first line");
}

TEST_F(FileDialogTest, UnwritablePathsAreRetriedUntilANameWithFoldersOpens)
{
    fs::create_directory("plots");
    std::string cfile = blank_padded("quarnel_plot.ps", 50);
    feed(lines({"nowhere/plot.ps", "", "plots", "", "plots/first.ps"}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "postcript plot", 50, "unknown", 0); }), std::nullopt);

    const auto failed = [](std::string_view name) {
        return kWarningHead +
               lines({
                   " COULD NOT OPEN postcript plot FILE",
                   " File name = " + field250(name),
                   " for unit =   50",
                   " ===> RETRYING",
               }) +
               kWarningTailWithPause;
    };
    const auto asked = [](std::string_view def, std::string_view answer) {
        return announcement("postcript plot") + lines({
                                                    kDots,
                                                    " Enter postcript plot file name",
                                                    " or return for default value",
                                                    " Default = " + std::string(def),
                                                    " New value = " + field250(answer),
                                                    kDots,
                                                });
    };
    EXPECT_EQ(take_output(), asked("quarnel_plot.ps", "nowhere/plot.ps") + failed("nowhere/plot.ps") +
                                 asked("nowhere/plot.ps", "plots") + failed("plots") +
                                 asked("plots", "plots/first.ps"));
    EXPECT_EQ(cfile, blank_padded("first.ps", 50));
    EXPECT_TRUE(fs::is_regular_file("plots/first.ps"));
    EXPECT_FALSE(fs::exists("nowhere"));
}

TEST_F(FileDialogTest, EmptyAnswerCreatesTheDefaultFile)
{
    std::string cfile = blank_padded("quarnel_plot.ps", 50);
    feed(lines({""}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "postcript plot", 50, "unknown", 0); }), std::nullopt);

    EXPECT_EQ(take_output(), announcement("postcript plot") + lines({
                                                                  kDots,
                                                                  " Enter postcript plot file name",
                                                                  " or return for default value",
                                                                  " Default = quarnel_plot.ps",
                                                                  " ichar =  32 => use default value",
                                                                  " New value = " + field250("quarnel_plot.ps"),
                                                                  kDots,
                                                              }));
    EXPECT_EQ(cfile, blank_padded("quarnel_plot.ps", 50));
    EXPECT_TRUE(fs::is_regular_file("quarnel_plot.ps"));
}

TEST_F(FileDialogTest, EndOfInputAtTheNamePromptEndsTheRunAsAFailure)
{
    std::string cfile = blank_padded("colors.txt", 25);
    feed("");

    EXPECT_EQ(ending_of([&] { opef2(cfile, "color table input", 20, "old", 0); }), kStatusFailure);

    EXPECT_EQ(take_output(), announcement("color table input") + lines({
                                                                     kDots,
                                                                     " Enter color table input file name",
                                                                     " or return for default value",
                                                                     " Default = colors.txt",
                                                                 }) +
                                 kEndOfInput);
    EXPECT_EQ(cfile, blank_padded("colors.txt", 25));
    EXPECT_FALSE(textio::is_open(20));
}

TEST_F(FileDialogTest, ModeOneOpensTheCallersNameWithoutAsking)
{
    make_file("tables/colors.txt", "18\n");
    std::string cfile = blank_padded("tables/colors.txt", 25);
    feed("");

    EXPECT_EQ(ending_of([&] { opef2(cfile, "color table input", 20, "old", 1); }), std::nullopt);

    EXPECT_EQ(take_output(), announcement("color table input"));
    EXPECT_EQ(cfile, blank_padded("colors.txt", 25));
    EXPECT_EQ(first_line_of(20), "18");
}

// The caller cannot go on without its file: the run ends as a failure, after
// the report, its pause and the sad face.
TEST_F(FileDialogTest, ModeOneFailureReportsAndEndsTheRunAsAFailure)
{
    std::string cfile = blank_padded("absent.txt", 25);
    feed(lines({""}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "color table input   ", 20, "old", 1); }), kStatusFailure);

    EXPECT_EQ(take_output(), announcement("color table input") + kErrorHead +
                                 lines({
                                     " COULD NOT OPEN color table input FILE",
                                     " File name = " + field250("absent.txt"),
                                     " for unit =   20",
                                     " ===> STOPPING EXECUTION",
                                     " ===> HIT RETURN TO CONTINUE",
                                     " **************************************************",
                                 }) +
                                 kSorryFace);
    EXPECT_EQ(cfile, blank_padded("absent.txt", 25));
}

// Without the pause nothing lets the file become openable between two tries
// of the same name, so the tries end after the third.
TEST_F(FileDialogTest, OtherModeWithoutPauseStopsAfterThreeTries)
{
    iocom.lpause = false;
    std::string cfile = blank_padded("absent.txt", 25);
    feed("");

    EXPECT_EQ(ending_of([&] { opef2(cfile, "data", 30, "old", 2); }), kStatusFailure);

    const std::string report = lines({
        " COULD NOT OPEN data FILE",
        " File name = " + field250("absent.txt"),
        " for unit =   30",
    });
    const std::string retry = kWarningHead + report +
                              lines({
                                  " ===> RETRYING",
                                  " //////////////////////////////////////////////////",
                              });
    EXPECT_EQ(take_output(), announcement("data") + retry + announcement("data") + retry + announcement("data") +
                                 kErrorHead + report +
                                 lines({
                                     " ===> STOPPING EXECUTION",
                                     " **************************************************",
                                 }) +
                                 kSorryFace);
}

// With the pause the same name is tried after each return, without asking,
// for as long as the user keeps answering.
TEST_F(FileDialogTest, OtherModeWithPauseTriesTheSameNameAfterEachReturn)
{
    std::string cfile = blank_padded("absent.txt", 25);
    feed(lines({""}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "data", 30, "old", 7); }), kStatusFailure);

    const std::string report = lines({
        " COULD NOT OPEN data FILE",
        " File name = " + field250("absent.txt"),
        " for unit =   30",
        " ===> RETRYING",
        " ===> HIT RETURN TO CONTINUE",
    });
    EXPECT_EQ(take_output(), announcement("data") + kWarningHead + report +
                                 lines({" //////////////////////////////////////////////////"}) +
                                 announcement("data") + kWarningHead + report + kEndOfInput);
}

// A NUL would end the name early on its way to the system: "made" would be
// created while the reports name another file.
TEST_F(FileDialogTest, NameHoldingANulOpensNothing)
{
    using namespace std::string_literals;
    std::string cfile = blank_padded("made\0up.txt"s, 25);
    feed(lines({""}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "data", 20, "unknown", 1); }), kStatusFailure);

    EXPECT_FALSE(fs::exists("made"));
    EXPECT_FALSE(textio::is_open(20));
}

TEST_F(FileDialogTest, BaseNameIsCutToTheCallersField)
{
    std::string cfile = blank_padded("x", 5);
    feed(lines({"folder/longname.txt"}));
    fs::create_directory("folder");

    EXPECT_EQ(ending_of([&] { opef2(cfile, "data", 20, "unknown", 0); }), std::nullopt);

    EXPECT_EQ(cfile, "longn");
    EXPECT_TRUE(fs::is_regular_file("folder/longname.txt"));
}

TEST(Path2basename, CutsThePathAfterItsLastSlash)
{
    struct row {
        std::string_view path;
        std::string_view base;  // in a 10-character field
        std::int32_t nbase;
        std::string_view why;
    };
    const row rows[] = {
        {"/home/geo/plot.ps", "plot.ps   ", 7, "folders dropped"},
        {"plot.ps", "plot.ps   ", 7, "no folder: the whole name"},
        {"  plot.ps   ", "plot.ps   ", 7, "blanks around the name dropped"},
        {" a/b ", "b         ", 1, "blanks around a path dropped"},
        {"/plot", "plot      ", 4, "a root folder"},
        {"a/b/", "b/        ", 2, "a final '/' is kept with its folder"},
        {"a/", "a/        ", 2, "a final '/' is not a separator"},
        {"/", "/         ", 1, "a single character is the name"},
        {"x", "x         ", 1, "a single character is the name"},
        {"    ", "          ", 1, "blanks only: one blank"},
        {"", "          ", 0, "empty path: empty name"},
        {"dir/a_rather_long_name.ps", "a_rather_l", 21, "the count is the base name's, the field cuts"},
    };
    for (const auto& r : rows) {
        std::string cbase(10, '?');
        std::int32_t nbase = -1;
        path2basename(nbase, cbase, r.path);
        EXPECT_EQ(cbase, r.base) << r.why << ": '" << r.path << "'";
        EXPECT_EQ(nbase, r.nbase) << r.why << ": '" << r.path << "'";
    }
}

}  // namespace
