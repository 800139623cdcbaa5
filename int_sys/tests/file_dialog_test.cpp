/*
 * Drives opef2 through the console fixture. Each test feeds typed lines, runs the call under
 * ending_of to catch an ended run, and compares the whole console output with a transcript rebuilt
 * from the helpers below. It then checks the caller's name field, the unit and the files on disk.
 * The helpers produce the pieces in the order opef2 writes them: announcement, question, echo,
 * then a failure report inside a warning or error frame. Mode 0 asks for a name, mode 1 opens the
 * caller's name without asking, and modes 2 and 7 retry the same name. A table test at the end
 * checks path2basename directly.
 */
#include "int_sys/file_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "gral/channels.h"
#include "gral/run_end.h"
#include "gral/run_ending.h"
#include "gral/text.h"
#include "sio_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

namespace fs = std::filesystem;

// The working name as the reports and the echo show it: its whole
// 250-character field, trailing blanks included.
std::string field250(std::string_view name)
{
    // resize pads a short name to 250 characters with blanks and would cut a longer one.
    std::string field(name);
    field.resize(250, ' ');
    return field;
}

using transcript::kDots;
using transcript::kEndOfInput;
using transcript::kErrorTail;
using transcript::kSorryFace;
using transcript::kWarningTail;

// The routine name is passed blank-padded to 13 characters, as the frame heads show it.
const std::string kWarningHead = transcript::warning_head("opef2        ");
const std::string kErrorHead = transcript::error_head("opef2        ");

// The framed heading that opens every try, in every mode.
std::string announcement(std::string_view what)
{
    return transcript::menu_head(" @ subroutine opef2                 v5.1 2022-08-01") +
           lines({" OPENING " + std::string(what) + " FILE"}) + transcript::kMenuTail;
}

// The question of the typed-name path up to the answer.
std::string question(std::string_view what, std::string_view default_name)
{
    // The default shown is the caller's name field trimmed, or on a retry the name just refused.
    return kDots + lines({
                       " Enter " + std::string(what) + " file name",
                       " or return for default value",
                       " Default = " + std::string(default_name),
                   });
}

// The whole dialogue of one try on the typed-name path, from the frame to the
// echo of the answer.
std::string asked(std::string_view what, std::string_view default_name, std::string_view answer)
{
    // A retry repeats this whole sequence, with the refused answer as its new default, as the
    // retry tests show.
    return announcement(what) + question(what, default_name) + lines({" New value = " + field250(answer)}) + kDots;
}

// The three lines that report a failed open; the unit as its i4 field shows it.
std::string failure_report(std::string_view what, std::string_view name, std::string_view unit_field)
{
    // The unit is written right-justified in four characters, so unit 20 shows as "  20".
    return lines({
        " COULD NOT OPEN " + std::string(what) + " FILE",
        " File name = " + field250(name),
        " for unit = " + std::string(unit_field),
    });
}

// Each test runs in a folder of its own, so the names typed are plain
// relative paths, as a user types them.
class FileDialogTest : public ConsoleTest {
protected:
    // mkdtemp replaces the six X characters in place, hence the writable string. The working
    // directory is switched to the new folder so that relative names land there. A failure throws
    // before the working directory is changed.
    FileDialogTest()
    {
        std::string pattern = (fs::temp_directory_path() / "quarnel-opef2-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    // Closes every unit the test opened, returns to the previous folder and removes the temporary
    // one. Removal errors are swallowed so that cleanup cannot throw from the destructor.
    ~FileDialogTest() override
    {
        textio::close_all();
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Parent folders are created first, so names such as tables/colors.txt can be made.
    static void make_file(const fs::path& path, std::string_view text)
    {
        if (path.has_parent_path()) fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Reading through the unit shows that opef2 left that unit open on the expected file.
    static std::string first_line_of(int unit)
    {
        std::string line;
        textio::read_line(unit, line);
        return line;
    }

    fs::path folder_;
    fs::path previous_;
};

// The empty second line answers the pause after the warning. The retry offers the refused name as
// its default, and the caller's 25-character field receives the final name, blank-padded.
TEST_F(FileDialogTest, TypedNameOfMissingOldFileIsReportedAndAskedAgain)
{
    make_file("good.txt", "first line\n");
    std::string cfile = blank_padded("colors.txt", 25);
    feed(lines({"missing.txt", "", "good.txt"}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "data", 20, "old", 0); }), std::nullopt);

    EXPECT_EQ(take_output(), asked("data", "colors.txt", "missing.txt") + kWarningHead +
                                 failure_report("data", "missing.txt", "  20") +
                                 lines({" ===> RETRYING"}) + kWarningTail +
                                 asked("data", "missing.txt", "good.txt"));
    EXPECT_EQ(cfile, "good.txt                 ");
    EXPECT_EQ(first_line_of(20), "first line");
}

// Neither a path through a folder that does not exist nor a folder itself opens as a file. opef2
// creates no folders, so nowhere stays absent, and the caller's field receives only the base name
// first.ps.
TEST_F(FileDialogTest, UnwritablePathsAreRetriedUntilANameWithFoldersOpens)
{
    fs::create_directory("plots");
    std::string cfile = blank_padded("quarnel_plot.ps", 50);
    feed(lines({"nowhere/plot.ps", "", "plots", "", "plots/first.ps"}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "postcript plot", 50, "unknown", 0); }), std::nullopt);

    // One failed try: the warning frame around the report and the retry line.
    const auto failed = [](std::string_view name) {
        return kWarningHead + failure_report("postcript plot", name, "  50") + lines({" ===> RETRYING"}) +
               kWarningTail;
    };
    const std::string_view kind = "postcript plot";
    EXPECT_EQ(take_output(), asked(kind, "quarnel_plot.ps", "nowhere/plot.ps") + failed("nowhere/plot.ps") +
                                 asked(kind, "nowhere/plot.ps", "plots") + failed("plots") +
                                 asked(kind, "plots", "plots/first.ps"));
    EXPECT_EQ(cfile, blank_padded("first.ps", 50));
    EXPECT_TRUE(fs::is_regular_file("plots/first.ps"));
    EXPECT_FALSE(fs::exists("nowhere"));
}

// A plot file that another run is writing is not taken from it: the report
// says why, and another name is asked for; the other run's file stays whole.
TEST_F(FileDialogTest, AFileAnotherRunWritesIsRefusedWithTheReason)
{
    make_file("quarnel_plot.ps", "the other run's plot\n");
    // Unit 60 plays the other run, holding the plot file open before opef2 tries the same name.
    ASSERT_TRUE(textio::open_file(60, "quarnel_plot.ps", "unknown"));  // the other run
    std::string cfile = blank_padded("quarnel_plot.ps", 50);
    feed(lines({"quarnel_plot.ps", "", "mine.ps"}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "postcript plot", 50, "unknown", 0); }), std::nullopt);

    const std::string_view kind = "postcript plot";
    EXPECT_EQ(take_output(), asked(kind, "quarnel_plot.ps", "quarnel_plot.ps") + kWarningHead +
                                 failure_report(kind, "quarnel_plot.ps", "  50") +
                                 lines({" ===> ANOTHER RUN IS WRITING THIS FILE", " ===> RETRYING"}) + kWarningTail +
                                 asked(kind, "quarnel_plot.ps", "mine.ps"));
    EXPECT_EQ(cfile, blank_padded("mine.ps", 50));
    // Unit 60 is closed before the file is read back, to show that the other run's content was not
    // overwritten.
    textio::close(60);
    std::ifstream other("quarnel_plot.ps");
    std::string line;
    EXPECT_TRUE(std::getline(other, line) && line == "the other run's plot");
}

TEST_F(FileDialogTest, EmptyAnswerCreatesTheDefaultFile)
{
    std::string cfile = blank_padded("quarnel_plot.ps", 50);
    feed(lines({""}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "postcript plot", 50, "unknown", 0); }), std::nullopt);

    // The blank answer is echoed with its character code, 32, before the default name is taken and
    // created.
    EXPECT_EQ(take_output(), announcement("postcript plot") + question("postcript plot", "quarnel_plot.ps") +
                                 lines({
                                     " ichar =  32 => use default value",
                                     " New value = " + field250("quarnel_plot.ps"),
                                 }) +
                                 kDots);
    EXPECT_EQ(cfile, blank_padded("quarnel_plot.ps", 50));
    EXPECT_TRUE(fs::is_regular_file("quarnel_plot.ps"));
}

TEST_F(FileDialogTest, EndOfInputAtTheNamePromptEndsTheRunAsAFailure)
{
    std::string cfile = blank_padded("colors.txt", 25);
    feed("");

    // With no input at all, the question meets end of input: the run ends as a failure, cfile is
    // unchanged and unit 20 has no path.
    EXPECT_EQ(ending_of([&] { opef2(cfile, "color table input", 20, "old", 0); }), kStatusFailure);

    EXPECT_EQ(take_output(),
              announcement("color table input") + question("color table input", "colors.txt") + kEndOfInput);
    EXPECT_EQ(cfile, blank_padded("colors.txt", 25));
    EXPECT_EQ(textio::path_of(20), "");
}

TEST_F(FileDialogTest, ModeOneOpensTheCallersNameWithoutAsking)
{
    make_file("tables/colors.txt", "18\n");
    std::string cfile = blank_padded("tables/colors.txt", 25);
    feed("");

    EXPECT_EQ(ending_of([&] { opef2(cfile, "color table input", 20, "old", 1); }), std::nullopt);

    EXPECT_EQ(take_output(), announcement("color table input"));
    // Mode 1 prints only the announcement and stores only the base name: tables/colors.txt becomes
    // colors.txt in the 25-character field.
    EXPECT_EQ(cfile, blank_padded("colors.txt", 25));
    EXPECT_EQ(first_line_of(20), "18");
}

// The caller cannot go on without its file: the run ends as a failure, after
// the report, its pause and the sad face.
TEST_F(FileDialogTest, ModeOneFailureReportsAndEndsTheRunAsAFailure)
{
    std::string cfile = blank_padded("absent.txt", 25);
    feed(lines({""}));

    // The kind is passed with trailing blanks, yet the announcement and the report show it
    // trimmed.
    EXPECT_EQ(ending_of([&] { opef2(cfile, "color table input   ", 20, "old", 1); }), kStatusFailure);

    EXPECT_EQ(take_output(), announcement("color table input") + kErrorHead +
                                 failure_report("color table input", "absent.txt", "  20") +
                                 lines({" ===> STOPPING EXECUTION"}) + kErrorTail + kSorryFace);
    // A failed open leaves the caller's name as it was.
    EXPECT_EQ(cfile, blank_padded("absent.txt", 25));
}

// Without the pause nothing lets the file become openable between two tries
// of the same name, so the tries end after the third.
TEST_F(FileDialogTest, OtherModeWithoutPauseStopsAfterThreeTries)
{
    // Turns the pause off, so each retry ends with the slash rule instead of waiting for a return.
    iocom.lpause = false;
    std::string cfile = blank_padded("absent.txt", 25);
    feed("");

    EXPECT_EQ(ending_of([&] { opef2(cfile, "data", 30, "old", 2); }), kStatusFailure);

    const std::string report = failure_report("data", "absent.txt", "  30");
    const std::string retry = kWarningHead + report + lines({" ===> RETRYING"}) + transcript::kSlashRule;
    // Three announcements in total: the first two tries end in warnings, and the third ends in the
    // error frame and the sad face.
    EXPECT_EQ(take_output(), announcement("data") + retry + announcement("data") + retry + announcement("data") +
                                 kErrorHead + report + lines({" ===> STOPPING EXECUTION"}) +
                                 transcript::kStarRule + kSorryFace);
}

// With the pause the same name is tried after each return, without asking,
// for as long as the user keeps answering.
TEST_F(FileDialogTest, OtherModeWithPauseTriesTheSameNameAfterEachReturn)
{
    std::string cfile = blank_padded("absent.txt", 25);
    feed(lines({""}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "data", 30, "old", 7); }), kStatusFailure);

    const std::string report =
        kWarningHead + failure_report("data", "absent.txt", "  30") + lines({" ===> RETRYING"});
    // The one fed line answers the first pause; the second pause meets end of input, which ends
    // the run as a failure.
    EXPECT_EQ(take_output(), announcement("data") + report + kWarningTail + announcement("data") + report +
                                 transcript::kHitReturn + kEndOfInput);
}

// A NUL would end the name early on its way to the system: "made" would be
// created while the reports name another file.
TEST_F(FileDialogTest, NameHoldingANulOpensNothing)
{
    using namespace std::string_literals;
    // The s literal keeps the embedded NUL in the field; a plain C string would stop at it.
    std::string cfile = blank_padded("made\0up.txt"s, 25);
    feed(lines({""}));

    EXPECT_EQ(ending_of([&] { opef2(cfile, "data", 20, "unknown", 1); }), kStatusFailure);

    EXPECT_FALSE(fs::exists("made"));
    EXPECT_EQ(textio::path_of(20), "");
}

TEST_F(FileDialogTest, BaseNameIsCutToTheCallersField)
{
    // A 5-character field, too short for the base name longname.txt.
    std::string cfile = blank_padded("x", 5);
    feed(lines({"folder/longname.txt"}));
    fs::create_directory("folder");

    EXPECT_EQ(ending_of([&] { opef2(cfile, "data", 20, "unknown", 0); }), std::nullopt);

    // The name is cut to the field's 5 characters, while the file on disk keeps its full name.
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
    // nbase counts the whole base name even when the field cuts it: the last row gives 21 with
    // only 10 characters stored.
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
        // Filled with '?' so each row shows that every position of the field is written, padding
        // included.
        std::string cbase(10, '?');
        // Starts at -1 so the empty-path row shows that 0 is really written.
        std::int32_t nbase = -1;
        path2basename(nbase, cbase, r.path);
        EXPECT_EQ(cbase, r.base) << r.why << ": '" << r.path << "'";
        EXPECT_EQ(nbase, r.nbase) << r.why << ": '" << r.path << "'";
    }
}

}  // namespace
