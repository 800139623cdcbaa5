// The settings file "vekto7_ini.txt" and the opening dialogue: what is read,
// shown, asked and written back, and the channel the plot file then takes.
#include <sys/stat.h>
#include <unistd.h>

#include "plot/int_ps/tests/ps_fixture.h"
#include "tests/support/in_child.h"
#include "tests/support/unprivileged.h"

namespace {

using transcript::menu_head;

const std::string kHead = menu_head(" @ subroutine intplinit             v8.0 19-03-2009");
const std::string kDefaultLine = "  F   1 P    2\n    \n";
const std::string kUpdated = kHead + lines({" vekto7_ini.txt updated or created"}) + transcript::kMenuTail;

class SettingsTest : public PsTest {
protected:
    // Opens a plot with the answers given (the file name is the last one),
    // quietly; returns the console output.
    std::string open_answering(const std::vector<std::string>& answers)
    {
        std::string script;
        for (const std::string& answer : answers) script += answer + "\n";
        feed(script);
        std::string field = blank_padded("quarnel_plot.ps", 50);
        plinit(field, 2);
        return take_output();
    }
};

TEST_F(SettingsTest, SummaryOfAMissingFileShowsTheDefaultsAndTheFileIsCreated)
{
    const std::string output = open_answering({"", "a.ps"});
    const std::string summary = kHead + lines({
                                            " --------------------------------------",
                                            " >>> CURRENT VERSION :  8.0         <<<",
                                            " >>> LAST MODIFIED ON: 19-03-2009   <<<",
                                            " --------------------------------------",
                                            "          Default Settings:            ",
                                            " --------------------------------------",
                                            " Overlay ?  = No ",
                                            " # Copies   =   1",
                                            " System     = Portrait",
                                            " PostScript = NeWS                ",
                                        }) +
                                transcript::kMenuTail +
                                transcript::yes_no("(vorpen) Use default settings ?", "Yes", "Yes") + kUpdated;
    EXPECT_EQ(output.substr(0, summary.size()), summary);
    EXPECT_EQ(read_file("vekto7_ini.txt"), kDefaultLine);
}

// The file as found, the answers, and what follows: the file afterwards, the
// settings in use, whether the file was rewritten.
TEST_F(SettingsTest, FileContentsAndAnswersGiveTheSettingsAndTheFileAfterwards)
{
    struct row {
        const char* before;  // nullptr: no file
        std::vector<std::string> answers;
        const char* after;
        std::int32_t type;
        const char* orient;
        bool rewritten;
        const char* shown;  // a summary line, or ""
        const char* why;
    };
    const row rows[] = {
        {nullptr, {"y"}, "  F   1 P    2\n    \n", 2, "P  ", true, " PostScript = NeWS                ",
         "missing: defaults, file created"},
        {"  T  12 LUS  1\n    \n", {"y"}, "  T  12 LUS  1\n    \n", 1, "LUS", false, " System     = Landscape US Letter",
         "good file kept"},
        {"  F   1 P    7\n    \n", {"y"}, "  F   1 P    7\n    \n", 2, "P  ", false, " PostScript = NeWS                ",
         "type 7 read as 2, the file left alone"},
        {"  T   5 LA4  x\n    \n", {"y"}, "  F   1 P    2\n    \n", 2, "P  ", true, " Overlay ?  = No ",
         "a letter for the type: all four defaults"},
        {"  T   2\n", {"y"}, "  T   2\n", 2, "   ", false, " # Copies   =   2",
         "short line: blank orientation, blank type read as 0 then 2"},
        {"  F *** P    2\n    \n", {"y"}, "  F   1 P    2\n    \n", 2, "P  ", true, "", "asterisks in the copies"},
        {" .t 1 2 LA4  3\n", {"y"}, " .t 1 2 LA4  3\n", 3, "LA4", false, " # Copies   =  12",
         "a point and a small t read as an overlay, the blank inside the copies ignored"},
        {"  x   1 P    3\n    \n", {"y"}, "  F   1 P    2\n    \n", 2, "P  ", true, "", "neither T nor F: all four defaults"},
        {"", {"y"}, "  F   1 P    2\n    \n", 2, "P  ", true, "", "empty file"},
        {"  F   1 P    2\n    \n", {"n", "", "", "lus", "3"}, "  F   1 LUS  3\n    \n", 3, "LUS", true, "",
         "lus gives LUS"},
        {"  F   1 LUS  2\n    \n", {"n", "y", "4", "La4", "L", "p", "1"}, "  T   4 P    1\n    \n", 1, "P  ", true,
         "", "La4 and L asked again, p gives P"},
        {"  F   1 LA4  2\n    \n", {"n", "", "", "portrait", ""}, "  F   1 P    2\n    \n", 2, "P  ", true, "",
         "the word portrait gives P"},
        {"  F   1 LA4  2\n    \n", {"n", "", "", "", "3"}, "  F   1 LA4  3\n    \n", 3, "LA4", true, "",
         "an empty answer keeps the code"},
        {"  F   1 P    2\n    \n", {"n", "", "1000", "-100", "999", "", ""}, "  F 999 P    2\n    \n", 2, "P  ", true,
         "", "copies beyond the three columns refused"},
        {"  F   1 P    2\n    \n", {"n", "", "-99", "", ""}, "  F -99 P    2\n    \n", 2, "P  ", true, "",
         "the lowest count the columns hold"},
        {"  F   1 P    2\n    \n", {"n", "", "", "", ""}, "  F   1 P    2\n    \n", 2, "P  ", true, "",
         "edited without change: rewritten all the same"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::filesystem::remove("vekto7_ini.txt");
        if (r.before != nullptr) write_file("vekto7_ini.txt", r.before);
        std::vector<std::string> answers = r.answers;
        answers.push_back("plot.ps");
        const std::string output = open_answering(answers);
        EXPECT_EQ(read_file("vekto7_ini.txt"), r.after);
        EXPECT_EQ(psparams.pstype, r.type);
        EXPECT_EQ(psparams.psorient, r.orient);
        EXPECT_EQ(output.find(kUpdated) != std::string::npos, r.rewritten);
        if (*r.shown != '\0') {
            EXPECT_NE(output.find(std::string("\n") + r.shown + "\n"), std::string::npos);
        }
        // The plot file took channel 50 after the settings file was closed.
        EXPECT_EQ(textio::path_of(50), (dir_ / "plot.ps").string());
        close_plot();
        // What was written is read back at the next opening without a rewrite.
        if (r.rewritten) {
            EXPECT_EQ(open_answering({"y", "plot.ps"}).find(kUpdated), std::string::npos);
            close_plot();
        }
    }
}

// A settings file that is a link to a device giving endless data (its one
// line never ends) is a bad file: the defaults at once, and the file
// rewritten (through the link, where the device takes it).
TEST_F(SettingsTest, ALinkToAnEndlessDeviceIsABadFile)
{
    std::filesystem::create_symlink("/dev/zero", "vekto7_ini.txt");
    const std::string output = open_answering({"y", "plot.ps"});
    EXPECT_NE(output.find(" PostScript = NeWS                \n"), std::string::npos);
    EXPECT_NE(output.find(kUpdated), std::string::npos);
    EXPECT_EQ(psparams.pstype, 2);
    close_plot();
}

TEST_F(SettingsTest, EditDialogueAsksEachSettingInTurn)
{
    iocom.lwito[1] = false;
    write_file("vekto7_ini.txt", kDefaultLine);
    const std::string output = open_answering({"n", "", "1000", "3", "La4", "portrait", "3", "x.ps"});
    const std::string expected =
        kHead + lines({" (vorpen) Use default settings ? ?", " New value =  No "}) + kHead +
        lines({
            "        Updating Default Settings:      ",
            " ---------------------------------------",
            " (vorpen) Is this an overlay? ?",
            " New value =  No ",
            " Enter (vorpen) number of copies:",
            " inside  [-99,999]",
        }) +
        transcript::error_head("  inintegvind") +
        lines({
            " (vorpen) number of copies: =         1000",
            " outside [-99,999]",
        }) +
        transcript::kStarRule +
        lines({
            " Enter (vorpen) number of copies:",
            " inside  [-99,999]",
            " New value =             3",
            " Page orientation...Command",
            " Portrait.................P",
            " Landscape US Letter....LUS",
            " Landscape A4...........LA4",
            " Enter (vorpen) command",
            " New value = La4",
            " Unknown command ==> Asking again",
            " Page orientation...Command",
            " Portrait.................P",
            " Landscape US Letter....LUS",
            " Landscape A4...........LA4",
            " Enter (vorpen) command",
            " New value = por",
            " choose Postscript type",
            " Compressed             1",
            " NeWS                   2",
            " Illustrator v.2 = 88   3",
            " Enter your choice",
            " inside  [1,3]",
            " New value =             3",
        }) +
        kUpdated + menu_head(" @ subroutine opef2                 v5.1 2022-08-01");
    EXPECT_EQ(output.substr(0, expected.size()), expected);
    EXPECT_EQ(read_file("vekto7_ini.txt"), "  F   3 P    3\n    \n");
}

TEST_F(SettingsTest, UnknownOrientationFromTheFileIsShownAndUsedUnchanged)
{
    write_file("vekto7_ini.txt", "  F   1 XYZ  2\n    \n");
    const std::string output = open_answering({"y", "plot.ps"});
    EXPECT_NE(output.find("\n System     = code XYZ\n"), std::string::npos);
    EXPECT_EQ(psparams.psorient, "XYZ");
    EXPECT_EQ(read_file("vekto7_ini.txt"), "  F   1 XYZ  2\n    \n");
}

TEST_F(SettingsTest, SettingsFileThatCannotBeWrittenWarnsAndThePlotStillOpens)
{
    // A folder in the settings file's place can be neither read nor written.
    std::filesystem::create_directory("vekto7_ini.txt");
    const std::string output = open_answering({"n", "", "2", "LA4", "1", "plot.ps"});
    EXPECT_NE(output.find(kHead + lines({" WARNING: vekto7_ini.txt could not be written; these settings serve "
                                         "this plot only"}) +
                          transcript::kMenuTail),
              std::string::npos);
    EXPECT_TRUE(iocom.lplotopen);
    EXPECT_EQ(psparams.pstype, 1);
    EXPECT_EQ(psparams.psorient, "LA4");
    close_plot();
    const std::string file = read_file("plot.ps");
    EXPECT_NE(file.find("\n /#copies  2 def\n 595 0 translate 90 rotate\n"), std::string::npos);
    EXPECT_EQ(render_failure({"plot.ps"}), "");
}

// A settings file its owner made read-only (to pin the settings) is left as
// it is, with the warning, whoever runs the program, root too; one with a
// second name (a hard link) is rewritten in place, under both names. A row
// runs as an unprivileged user (nobody, whose file it is, when the test runs
// as root) or as the test's own user (root, as in CI).
TEST_F(SettingsTest, ASettingsFileIsRewrittenOnlyAsItsOwnerLeftIt)
{
    const std::string warning = " WARNING: vekto7_ini.txt could not be written; these settings serve this plot only\n";
    const struct {
        mode_t mode;
        bool second_name;  // pinned.txt names the file too
        bool as_test_user;
        const std::string& shown;
        const char* after;
        const char* why;
    } rows[] = {
        {0444, false, false, warning, "  F   1 P    2\n    \n", "read-only: kept"},
        {0444, false, true, warning, "  F   1 P    2\n    \n", "read-only, run by the test's user: kept"},
        {0644, true, false, kUpdated, "  F   2 LA4  1\n    \n", "a second name: rewritten under both"},
    };
    std::filesystem::permissions(dir_, std::filesystem::perms::all);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        std::filesystem::remove("vekto7_ini.txt");
        std::filesystem::remove("pinned.txt");
        write_file("vekto7_ini.txt", kDefaultLine);
        if (r.second_name) std::filesystem::create_hard_link("vekto7_ini.txt", "pinned.txt");
        if (!r.as_test_user && ::geteuid() == 0) {
            ASSERT_EQ(::chown("vekto7_ini.txt", unprivileged::kNobody, unprivileged::kNobody), 0);
        }
        ASSERT_EQ(::chmod("vekto7_ini.txt", r.mode), 0);
        const auto opened_as_shown = [&] {
            const std::string output = open_answering({"n", "", "2", "LA4", "1", "plot.ps"});
            close_plot();
            return output.find(r.shown) != std::string::npos && psparams.psorient == "LA4";
        };
        EXPECT_TRUE(r.as_test_user ? child_process::holds(opened_as_shown) : unprivileged::holds(opened_as_shown));
        EXPECT_EQ(read_file("vekto7_ini.txt"), r.after);
        if (r.second_name) {
            EXPECT_EQ(read_file("pinned.txt"), r.after);
        }
    }
}

TEST_F(SettingsTest, OpenModeIsHandedToTheFileDialogueByItsRemainder)
{
    // Mode 3 (odd): the name is not asked, and a name that cannot be opened
    // ends the run.
    write_file("vekto7_ini.txt", kDefaultLine);
    feed("y\n\n");
    std::string field = blank_padded("no_such_folder/x.ps", 50);
    EXPECT_EQ(ending_of([&] { intplinit(field, 3); }), kStatusFailure);
    EXPECT_EQ(take_output().find("Enter postcript plot file name"), std::string::npos);

    // Mode -3 (negative odd) gives -1: the name given is opened, not asked.
    feed("y\n");
    field = blank_padded("odd.ps", 50);
    intplinit(field, -3);
    EXPECT_EQ(take_output().find("Enter postcript plot file name"), std::string::npos);
    EXPECT_EQ(textio::path_of(50), (dir_ / "odd.ps").string());
    psend();
}

TEST_F(SettingsTest, ScalingGivesPointsPerCentimetreAndZeroOffsets)
{
    for (auto& offset : plt1blk.cm0tode) offset[0] = offset[1] = 7.0f;
    scm2de();
    EXPECT_EQ(plt1blk.cmtodelen, 28.35f);
    EXPECT_EQ(plt1blk.cmtode[0][0], 28.35f);
    EXPECT_EQ(plt1blk.cmtode[1][1], 28.35f);
    EXPECT_EQ(plt1blk.cmtode[0][1], 0.0f);
    EXPECT_EQ(plt1blk.cmtode[1][0], 0.0f);
    for (const auto& offset : plt1blk.cm0tode) {
        EXPECT_EQ(offset[0], 0.0f);
        EXPECT_EQ(offset[1], 0.0f);
    }
}

}  // namespace
