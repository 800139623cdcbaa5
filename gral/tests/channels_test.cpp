#include "gral/channels.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gral/console_input.h"
#include "gral/console_output.h"
#include "gral/interrupts.h"
#include "gral/run_end.h"
#include "gral/run_ending.h"
#include "sio_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/in_child.h"
#include "tests/support/transcripts.h"
#include "tests/support/unprivileged.h"

// The files this test program syncs and renames, seen at the calls
// themselves: a replacement's new file must be on the disk before it takes
// the file's name, or a power loss may leave the name to an empty file.
namespace disk_calls {
bool watching = false;
std::vector<ino_t> synced;
std::vector<bool> renamed_synced;  // per rename: whether the file renamed was synced before
}  // namespace disk_calls

extern "C" int fsync(int descriptor)
{
    struct stat file {};
    if (disk_calls::watching && ::fstat(descriptor, &file) == 0) disk_calls::synced.push_back(file.st_ino);
    static const auto next = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return next(descriptor);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    struct stat file {};
    if (disk_calls::watching && ::lstat(from, &file) == 0) {
        disk_calls::renamed_synced.push_back(std::find(disk_calls::synced.begin(), disk_calls::synced.end(),
                                                       file.st_ino) != disk_calls::synced.end());
    }
    static const auto next = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}

namespace {

namespace fs = std::filesystem;

// One line on a channel, its newline added.
void write_line(int unit, std::string_view line) { textio::write_ended_line(unit, std::string(line) + '\n'); }

// Whether a file is open on the channel.
bool is_open(int unit) { return !textio::path_of(unit).empty(); }

// A console bound to string streams and a fresh folder of files, removed
// afterwards with every channel closed.
class Channels : public ConsoleTest {
protected:
    Channels()
    {
        std::string pattern = (fs::temp_directory_path() / "channels_test_XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~Channels() override
    {
        textio::close_all();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string file(const std::string& name) const { return folder_ + "/" + name; }

    static void put(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Every line left to read on a channel, each ended by '\n'.
    static std::string rest_of(int unit)
    {
        std::string text;
        std::string line;
        while (textio::read_line(unit, line)) text += line + '\n';
        return text;
    }

    std::string folder_;
};

TEST_F(Channels, OpenStatuses)
{
    const struct {
        const char* status;
        bool existing;  // the file is there before the open, holding "kept\n"
        bool opens;
        const char* after;  // the file's contents after the open; "-": no file
        const char* why;
    } cases[] = {
        {"old", false, false, "-", "old needs the file"},
        {"old", true, true, "kept\n", "old keeps what is there"},
        {"new", false, true, "", "new creates the file"},
        {"new", true, false, "kept\n", "new refuses a file that is there"},
        {"replace", false, true, "", "replace creates"},
        {"replace", true, true, "", "replace empties"},
        {"unknown", false, true, "", "unknown creates"},
        {"unknown", true, true, "kept\n", "unknown keeps what is there"},
    };
    for (const auto& c : cases) {
        const std::string path = file("data.txt");
        fs::remove(path);
        if (c.existing) put(path, "kept\n");
        EXPECT_EQ(textio::open_file(30, path, c.status), c.opens) << c.why;
        EXPECT_EQ(is_open(30), c.opens) << c.why;
        textio::close(30);
        EXPECT_EQ(fs::exists(path) ? contents(path) : "-", c.after) << c.why;
    }
}

TEST_F(Channels, OpenRefusesWhatIsNoFile)
{
    EXPECT_FALSE(textio::open_file(30, folder_, "unknown"));
    EXPECT_FALSE(textio::open_file(30, folder_, "old"));
    EXPECT_FALSE(textio::open_file(30, file("no_such_folder/data.txt"), "unknown"));
    EXPECT_FALSE(textio::open_file(30, "", "unknown"));
    EXPECT_FALSE(is_open(30));
    EXPECT_EQ(textio::path_of(30), "");
}

TEST_F(Channels, WrittenLinesReadBack)
{
    const std::string path = file("lines.txt");
    ASSERT_TRUE(textio::open_file(30, path, "new"));
    write_line(30, " first");
    write_line(30, "");
    write_line(30, "third  ");
    textio::close(30);
    EXPECT_EQ(contents(path), " first\n\nthird  \n");

    ASSERT_TRUE(textio::open_file(30, path, "old"));
    EXPECT_EQ(rest_of(30), " first\n\nthird  \n");
    std::string line = "untouched";
    EXPECT_FALSE(textio::read_line(30, line));
}

TEST_F(Channels, LineEndsOfOtherSystemsAndALastLineWithoutNewline)
{
    const std::string path = file("crlf.txt");
    put(path, "one\r\ntwo\r\nthree");
    ASSERT_TRUE(textio::open_file(30, path, "old"));
    EXPECT_EQ(rest_of(30), "one\ntwo\nthree\n");
}

TEST_F(Channels, WriteAfterReadsEndsTheFileAtTheRecordWritten)
{
    const struct {
        const char* before;
        int reads;  // read_line calls before the first write, failed ones included
        const char* after;
        const char* why;
    } cases[] = {
        {"a\nb\nc\n", 0, "X\nY\n", "a write at the start replaces everything"},
        {"a\nb\nc\n", 1, "a\nX\nY\n", "the lines after the one read are cut"},
        {"a\nb\nc\n", 3, "a\nb\nc\nX\nY\n", "after the last line"},
        {"a\nb\nc\n", 5, "a\nb\nc\nX\nY\n", "after reads at the end"},
        {"a\nb", 2, "a\nb\nX\nY\n", "a last line without newline gets one"},
        {"a\nb", 4, "a\nb\nX\nY\n", "the same after reads at the end"},
        {"", 1, "X\nY\n", "an empty file"},
    };
    for (const auto& c : cases) {
        const std::string path = file("cut.txt");
        put(path, c.before);
        ASSERT_TRUE(textio::open_file(30, path, "unknown"));
        std::string line;
        for (int i = 0; i < c.reads; ++i) textio::read_line(30, line);
        write_line(30, "X");
        write_line(30, "Y");
        textio::close(30);
        EXPECT_EQ(contents(path), c.after) << c.why;
    }
}

TEST_F(Channels, ReadAfterWriteFindsTheEnd)
{
    const std::string path = file("rw.txt");
    put(path, "a\nb\n");
    ASSERT_TRUE(textio::open_file(30, path, "old"));
    std::string line;
    ASSERT_TRUE(textio::read_line(30, line));
    write_line(30, "X");
    EXPECT_FALSE(textio::read_line(30, line));
    textio::close(30);
    EXPECT_EQ(contents(path), "a\nX\n");
}

// A file the user may only read opens to be read ("old"); opened to be
// written it is refused, and left as it was. Run as an unprivileged user, as
// root may write any file.
TEST_F(Channels, ReadOnlyFileOpensOnlyToBeRead)
{
    const std::string path = file("readonly.txt");
    put(path, "3\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder_, fs::perms::all);
    const struct {
        const char* status;
        bool opens;
    } cases[] = {{"old", true}, {"unknown", false}, {"replace", false}};
    for (const auto& c : cases) {
        EXPECT_TRUE(unprivileged::holds([&] {
            const bool opened = textio::open_file(20, path, c.status);
            return opened == c.opens && (!opened || rest_of(20) == "3\n");
        })) << c.status;
        EXPECT_EQ(contents(path), "3\n") << c.status;
    }
}

// While a run writes a file, no opening to write it succeeds (another run's
// opening would cut it or write into it); the refusal says why and leaves
// the file whole. Closing the channel lets the file go.
TEST_F(Channels, AFileOpenToBeWrittenIsHeldUntilItsChannelCloses)
{
    const std::string path = file("plot.ps");
    put(path, "older plot\n");
    ASSERT_TRUE(textio::open_file(50, path, "unknown"));
    write_line(50, "this run's plot");
    for (const char* status : {"unknown", "replace"}) {
        textio::open_failure why = textio::open_failure::cannot_open;
        EXPECT_FALSE(textio::open_file(51, path, status, &why)) << status;
        EXPECT_EQ(why, textio::open_failure::held_by_another_run) << status;
        EXPECT_FALSE(is_open(51));
    }
    // Another process, which may write the file, is refused all the same.
    fs::permissions(folder_, fs::perms::all);
    fs::permissions(path, fs::perms::all);
    EXPECT_TRUE(unprivileged::holds([&] {
        textio::open_failure reason = textio::open_failure::cannot_open;
        return !textio::open_file(51, path, "unknown", &reason) &&
               reason == textio::open_failure::held_by_another_run;
    })) << "another process";
    textio::close(50);
    EXPECT_EQ(contents(path), "this run's plot\n");

    textio::open_failure why = textio::open_failure::held_by_another_run;
    EXPECT_TRUE(textio::open_file(51, path, "replace", &why));
    EXPECT_FALSE(textio::open_file(52, file("missing/plot.ps"), "unknown", &why));
    EXPECT_EQ(why, textio::open_failure::cannot_open);
}

// What is not a regular file of a run's own: a device is written without a
// lock (two runs may both write to /dev/null); a pipe that no one reads is
// refused at once rather than waited on.
TEST_F(Channels, DevicesAreNotLockedAndAPipeNoOneReadsIsRefused)
{
    ASSERT_TRUE(textio::open_file(50, "/dev/null", "unknown"));
    EXPECT_TRUE(textio::open_file(51, "/dev/null", "unknown"));
    ASSERT_EQ(mkfifo(file("pipe.ps").c_str(), 0600), 0);
    EXPECT_FALSE(textio::open_file(52, file("pipe.ps"), "unknown"));
}

// A name whose folder part goes through a link and back (link/../plot.ps)
// names the file the system finds, not the one its letters suggest: that
// file is the one locked, written and shown.
TEST_F(Channels, ANameThroughALinkAndBackWritesTheFileTheSystemFinds)
{
    fs::create_directories(file("sub"));
    fs::create_directories(file("other/dir"));
    fs::create_directory_symlink("../other/dir", file("sub/link"));
    put(file("sub/plot.ps"), "someone else's\n");
    put(file("other/plot.ps"), "older plot\n");
    ASSERT_TRUE(textio::open_file(50, file("sub/link/../plot.ps"), "unknown"));
    EXPECT_EQ(textio::path_of(50), fs::canonical(file("other/plot.ps")).string());
    write_line(50, "this run's plot");
    textio::close(50);
    EXPECT_EQ(contents(file("other/plot.ps")), "this run's plot\n");
    EXPECT_EQ(contents(file("sub/plot.ps")), "someone else's\n");
}

// What was written is in the files, and shown on the console, whenever the
// user is waited for: a run killed while it waits leaves its drawing.
TEST_F(Channels, WrittenLinesAreFlushedBeforeTheConsoleIsWaitedFor)
{
    feed(lines({"answer"}));
    const std::string path = file("plot.ps");
    ASSERT_TRUE(textio::open_file(50, path, "replace"));
    write_line(50, "drawn");
    write_line(6, "question");
    EXPECT_EQ(contents(path), "") << "lines are gathered";
    EXPECT_EQ(out_.str(), "") << "lines are gathered";
    std::string line;
    ASSERT_TRUE(textio::read_line(5, line));
    EXPECT_EQ(contents(path), "drawn\n");
    EXPECT_EQ(out_.str(), "question\n");
}

// A line of a file is kept up to 4096 characters; the rest of it is passed
// over, and the next line read whole.
TEST_F(Channels, AnOverlongFileLineIsCutAndItsRestPassedOver)
{
    const std::string path = file("long.txt");
    put(path, std::string(10000, 'x') + "\nnext\n" + std::string(5000, 'y'));
    ASSERT_TRUE(textio::open_file(20, path, "old"));
    EXPECT_EQ(rest_of(20), std::string(4096, 'x') + "\nnext\n" + std::string(4096, 'y') + "\n");
}

// A file without end (a device giving endless data) holds one endless line:
// an interrupt ends its reading as it ends a wait for the console.
TEST_F(Channels, AnInterruptEndsTheReadingOfAnEndlessLine)
{
    EXPECT_TRUE(unprivileged::holds([] {
        textio::install_signal_handlers();
        std::raise(SIGINT);
        if (!textio::open_file(20, "/dev/zero", "old")) return false;
        std::string line;
        try {
            textio::read_line(20, line);
        } catch (const run_ended& stop) {
            return stop.status == kStatusFailure && line.size() <= 4096;
        }
        return false;
    }));
}

TEST_F(Channels, PathOfGivesTheFullPath)
{
    fs::create_directory(file("sub"));
    put(file("colors.txt"), "1\n");
    ASSERT_TRUE(textio::open_file(20, file("sub/../colors.txt"), "old"));
    EXPECT_EQ(textio::path_of(20), fs::path(file("colors.txt")).lexically_normal().string());

    const fs::path here = fs::current_path();
    fs::current_path(folder_);
    const bool opened = textio::open_file(21, "colors.txt", "old");
    const std::string path = textio::path_of(21);
    fs::current_path(here);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(fs::path(path).is_absolute()) << path;
    EXPECT_TRUE(fs::equivalent(path, file("colors.txt"))) << path;
}

TEST_F(Channels, OpeningAnOpenChannelClosesItsFileFirst)
{
    put(file("one.txt"), "one\n");
    put(file("two.txt"), "two\n");
    ASSERT_TRUE(textio::open_file(20, file("one.txt"), "old"));
    ASSERT_TRUE(textio::open_file(20, file("two.txt"), "old"));
    EXPECT_EQ(textio::path_of(20), file("two.txt"));
    EXPECT_EQ(rest_of(20), "two\n");

    // A failed open leaves the channel closed.
    EXPECT_FALSE(textio::open_file(20, file("three.txt"), "old"));
    EXPECT_FALSE(is_open(20));
}

TEST_F(Channels, CloseAllClosesEveryFileAndWritesThemOut)
{
    ASSERT_TRUE(textio::open_file(20, file("a.txt"), "replace"));
    ASSERT_TRUE(textio::open_file(50, file("b.txt"), "replace"));
    write_line(50, "kept");
    textio::close_all();
    EXPECT_FALSE(is_open(20));
    EXPECT_FALSE(is_open(50));
    EXPECT_EQ(textio::path_of(50), "");
    EXPECT_EQ(contents(file("b.txt")), "kept\n");
    std::string line;
    EXPECT_FALSE(textio::read_line(20, line));
}

TEST_F(Channels, ConsoleLines)
{
    feed(lines({"first", "", "crlf\r"}));
    write_line(6, " a line  ");
    write_line(6, "");
    write_line(7, "dropped: no such channel");

    std::string line;
    EXPECT_TRUE(textio::read_line(5, line));
    EXPECT_EQ(line, "first");
    EXPECT_TRUE(textio::read_line(5, line));
    EXPECT_EQ(line, "");
    EXPECT_TRUE(textio::read_line(5, line));
    EXPECT_EQ(line, "crlf");
    EXPECT_EQ(take_output(), lines({" a line  ", ""}));
}

// Console lines are gathered before they reach the bound stream; none is
// lost, whatever ends their stay: binding another stream, close_all, more
// lines than the gathering holds.
TEST_F(Channels, GatheredConsoleLinesReachTheStreamTheyWereWrittenFor)
{
    std::ostringstream first;
    textio::bind_console(in_, first);
    write_line(6, "for the first stream");
    textio::bind_console(in_, out_);
    EXPECT_EQ(first.str(), lines({"for the first stream"}));

    write_line(6, "closing");
    textio::close_all();
    EXPECT_EQ(out_.str(), lines({"closing"}));
    take_output();

    const std::string long_line(1000, 'x');
    std::string expected;
    for (int k = 0; k < 200; ++k) {
        write_line(6, long_line);
        expected += long_line + '\n';
    }
    EXPECT_GE(out_.str().size(), expected.size() / 2);  // flushed on the way
    EXPECT_EQ(take_output(), expected);
    const std::string longer_than_the_gathering(100000, 'y');
    write_line(6, "before");
    write_line(6, longer_than_the_gathering);
    write_line(6, "after");
    EXPECT_EQ(take_output(), lines({"before", longer_than_the_gathering, "after"}));
}

TEST_F(Channels, EndOfConsoleInputEndsTheRunAndIsRemembered)
{
    feed(lines({"only"}));
    std::string line;
    EXPECT_TRUE(textio::read_line(5, line));
    EXPECT_EQ(ending_of([&] { textio::read_line(5, line); }), 255);
    EXPECT_EQ(take_output(), transcript::kEndOfInput);

    // Later input is not read, and the end is told only once.
    in_.clear();
    in_.str(lines({"too late"}));
    EXPECT_EQ(ending_of([&] { textio::read_line(5, line); }), 255);
    EXPECT_EQ(take_output(), "");
    EXPECT_EQ(in_.tellg(), 0);

    // Binding the console again starts a new input.
    feed(lines({"again"}));
    EXPECT_TRUE(textio::read_line(5, line));
    EXPECT_EQ(line, "again");
}

TEST_F(Channels, EndOfConsoleInputLineGoesToTheErrorOutput)
{
    iocom.iuerrout = 40;
    ASSERT_TRUE(textio::open_file(40, file("errors.txt"), "replace"));
    feed("");
    std::string line;
    EXPECT_EQ(ending_of([&] { textio::read_line(5, line); }), 255);
    EXPECT_EQ(take_output(), "");
    textio::close(40);
    EXPECT_EQ(contents(file("errors.txt")), transcript::kEndOfInput);
}

// A console line is cut as a file line is: an input without newlines (a
// device, a runaway driver) cannot fill the memory.
TEST_F(Channels, AnOverlongConsoleLineIsCutAndItsRestPassedOver)
{
    feed(std::string(10000, 'x') + "\nnext\n");
    std::string line;
    ASSERT_TRUE(textio::read_line(5, line));
    EXPECT_EQ(line, std::string(4096, 'x'));
    ASSERT_TRUE(textio::read_line(5, line));
    EXPECT_EQ(line, "next");
}

// A replacement is written beside the file and put in its place whole by the
// closing: until then a reader finds the old contents, and a run that ends
// before leaves them. Through a link, the file it leads to is replaced, in
// its own folder, and the link stays.
TEST_F(Channels, AReplacementTakesTheFilesPlaceWholeAtTheClosing)
{
    fs::create_directory(file("elsewhere"));
    put(file("elsewhere/settings.txt"), "old\n");
    fs::create_symlink(file("elsewhere/settings.txt"), file("settings.txt"));

    ASSERT_TRUE(textio::open_replacement(50, file("settings.txt")));
    write_line(50, "new");
    ASSERT_TRUE(textio::flush_file(50));
    EXPECT_EQ(contents(file("settings.txt")), "old\n") << "seen while it is rewritten";
    EXPECT_TRUE(textio::close(50));
    EXPECT_EQ(contents(file("elsewhere/settings.txt")), "new\n");
    EXPECT_TRUE(fs::is_symlink(file("settings.txt")));
    EXPECT_EQ(fs::directory_iterator(file("elsewhere"))->path().filename(), "settings.txt") << "no file left over";

    ASSERT_TRUE(textio::open_replacement(50, file("settings.txt")));
    write_line(50, "never closed");
    textio::close_all();
    EXPECT_EQ(contents(file("settings.txt")), "new\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(file("elsewhere")), fs::directory_iterator()), 1);

    // A link to a file not there yet makes the file, where the link leads.
    fs::create_symlink("elsewhere/later.txt", file("later.txt"));
    ASSERT_TRUE(textio::open_replacement(50, file("later.txt")));
    write_line(50, "made");
    EXPECT_TRUE(textio::close(50));
    EXPECT_EQ(contents(file("elsewhere/later.txt")), "made\n");
    EXPECT_TRUE(fs::is_symlink(file("later.txt")));

    // A name for no regular file is written in place, as before.
    ASSERT_TRUE(textio::open_replacement(50, "/dev/null"));
    write_line(50, "gone");
    EXPECT_TRUE(textio::close(50));

    // So is a file the user may write in a folder where he may not make one.
    fs::permissions(file("elsewhere/settings.txt"), fs::perms::all);
    fs::permissions(file("elsewhere"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder_, fs::perms::all);
    EXPECT_TRUE(unprivileged::holds([&] {
        if (!textio::open_replacement(50, file("settings.txt"))) return false;
        write_line(50, "in place");
        return textio::close(50);
    }));
    EXPECT_EQ(contents(file("elsewhere/settings.txt")), "in place\n");
}

// A replacement is a new file: it takes the file's mode and group, and it
// is on the disk before it takes the file's name. Where a new file would
// part from what the file holds beside its contents, the file is written in
// place: a second name (hard link), another owner, a group the user's new
// file cannot have. A file the user may not write (its owner pinned it,
// mode 0444) is not opened and stays as it is. Run as an unprivileged user,
// as root may write any file; only root can give a file to another owner or
// to a group the user is not in, so those cases skip elsewhere.
TEST_F(Channels, AReplacementKeepsWhatANewFileWouldLose)
{
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? unprivileged::kNobody : ::geteuid();
    const gid_t group = root ? unprivileged::kNobody : ::getegid();
    fs::permissions(folder_, fs::perms::all);
    const std::string path = file("settings.txt");
    const std::string second_name = file("pinned.txt");
    const struct {
        mode_t mode;
        uid_t owner;
        gid_t group;
        bool second_name;
        bool opens;
        bool replaced;  // a new file takes the name, rather than the file written in place
        const char* why;
    } cases[] = {
        {0640, user, group, false, true, true, "the user's own file: replaced, its mode and group kept"},
        {0444, user, group, false, false, false, "read-only: kept as it is"},
        {0644, user, group, true, true, false, "a second name: written in place"},
        {0666, 0, group, false, true, false, "another owner's: written in place"},
        {0664, user, 0, false, true, false, "a group the user is not in: written in place"},
    };
    bool skipped = false;
    for (const auto& c : cases) {
        if (!root && (c.owner != user || c.group != group)) {
            skipped = true;
            continue;
        }
        fs::remove(path);
        fs::remove(second_name);
        put(path, "old\n");
        if (c.second_name) fs::create_hard_link(path, second_name);
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        EXPECT_TRUE(unprivileged::holds([&] {
            disk_calls::watching = true;
            if (!textio::open_replacement(50, path)) return !c.opens;
            write_line(50, "new");
            // Renamed only where replaced, and then synced first.
            return c.opens && textio::close(50) && disk_calls::renamed_synced == std::vector<bool>(c.replaced, true);
        })) << c.why;
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(contents(path), c.opens ? "new\n" : "old\n") << c.why;
        EXPECT_EQ(after.st_ino != before.st_ino, c.replaced) << c.why;
        EXPECT_EQ(after.st_mode & 07777, c.mode) << c.why;
        EXPECT_EQ(after.st_uid, c.owner) << c.why;
        EXPECT_EQ(after.st_gid, c.group) << c.why;
        if (c.second_name) {
            EXPECT_EQ(contents(second_name), "new\n") << c.why;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), c.second_name ? 2 : 1)
            << c.why << ": no file left over";
    }
    if (skipped) GTEST_SKIP() << "another owner and another group need root; the user's own cases ran";
}

std::string protected_symlinks_setting()
{
    std::string value;
    std::ifstream("/proc/sys/fs/protected_symlinks") >> value;
    return value;
}

// In a sticky folder that anyone may write (/tmp), the system follows no
// link of one user for another (fs.protected_symlinks): a settings file
// there that is another user's link to a file of the user's is refused, when
// it is read and when it is written, and the file stays as it is.
// The protection is the host's setting, which no test changes: the case runs
// where it is on and skips elsewhere, as it does without root (only root can
// give the link to another user).
TEST_F(Channels, AReplacementFollowsNoLinkTheSystemRefuses)
{
    if (protected_symlinks_setting() != "1") GTEST_SKIP() << "fs.protected_symlinks is not on on this host";
    if (::geteuid() != 0) GTEST_SKIP() << "giving the link to another user needs root";
    constexpr uid_t kAnotherUser = 12345;
    fs::permissions(folder_, fs::perms::all);
    const std::string shared = file("shared");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string mine = file("mine.txt");
    put(mine, "the user's own\n");
    ASSERT_EQ(::chown(mine.c_str(), unprivileged::kNobody, unprivileged::kNobody), 0);
    const std::string link = shared + "/settings.txt";
    fs::create_symlink(mine, link);
    ASSERT_EQ(::lchown(link.c_str(), kAnotherUser, kAnotherUser), 0);
    EXPECT_TRUE(unprivileged::holds([&] {
        const bool read = textio::open_regular_file(50, link);
        textio::close(50);
        if (!textio::open_replacement(50, link)) return !read;
        write_line(50, "settings");
        textio::close(50);
        return false;
    }));
    EXPECT_EQ(contents(mine), "the user's own\n");
    EXPECT_TRUE(fs::is_symlink(link));
}

// One descriptor per open file: the file is opened once, and that opening
// holds the lock, so no renaming between two openings can part them.
TEST_F(Channels, AFileOpenToBeWrittenHasOneDescriptorThatHoldsItsLock)
{
    const std::string path = file("plot.ps");
    ASSERT_TRUE(textio::open_file(50, path, "unknown"));
    int openings = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code gone;
        if (fs::equivalent(entry.path(), path, gone)) ++openings;
    }
    EXPECT_EQ(openings, 1);
    const int other = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

// The file the console's lines go to (the program's standard output sent to
// a file), or its pipe, is not opened as a plot file: transcript and plot
// would mix. Nor is the file or pipe the answers come from: the plot would
// cut the answers, or be read as answers. Nor is standard error's, where a
// lost console output is told. Nor is any replaced as a settings file: the
// transcript would go on into a file no name holds, the answers would be
// lost.
TEST_F(Channels, TheConsoleFilesAreNotOpenedToBeWritten)
{
    const std::string transcript = file("transcript.ps");
    EXPECT_TRUE(child_process::holds([&] {
        const int out = ::open(transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) return false;
        std::istringstream in;
        textio::bind_console(in, textio::standard_output());
        textio::open_failure why = textio::open_failure::cannot_open;
        const bool refused = !textio::open_file(50, transcript, "unknown", &why) &&
                             why == textio::open_failure::console_output;
        // By another of its names, and before it would be emptied.
        return refused && !textio::open_file(50, "/dev/stdout", "replace") &&
               !textio::open_replacement(50, transcript) && textio::open_file(51, file("plot.ps"), "replace");
    }));
    EXPECT_TRUE(child_process::holds([&] {
        int console[2];
        if (::pipe(console) != 0 || ::dup2(console[1], STDOUT_FILENO) < 0) return false;
        std::istringstream in;
        textio::bind_console(in, textio::standard_output());
        textio::open_failure why = textio::open_failure::cannot_open;
        return !textio::open_file(50, "/dev/stdout", "unknown", &why) && why == textio::open_failure::console_output;
    })) << "a pipe";
    // Standard error's file, where a console output that fails is told.
    const std::string errors = file("errors.ps");
    put(errors, "told\n");
    EXPECT_TRUE(child_process::holds([&] {
        const int told = ::open(errors.c_str(), O_WRONLY | O_APPEND);
        if (told < 0 || ::dup2(told, STDERR_FILENO) < 0) return false;
        std::istringstream in;
        textio::bind_console(in, textio::standard_output());
        textio::open_failure why = textio::open_failure::cannot_open;
        return !textio::open_file(50, errors, "replace", &why) && why == textio::open_failure::standard_error &&
               !textio::open_replacement(50, errors);
    })) << "standard error's file";
    EXPECT_EQ(contents(errors), "told\n");

    const std::string script = file("answers.txt");
    put(script, "answers\n");
    for (const char* name : {"answers.txt", "/dev/stdin"}) {
        EXPECT_TRUE(child_process::holds([&] {
            const int in = ::open(script.c_str(), O_RDONLY);
            if (in < 0 || ::dup2(in, STDIN_FILENO) < 0) return false;
            std::ostringstream out;
            textio::bind_console(textio::standard_input(), out);
            textio::open_failure why = textio::open_failure::cannot_open;
            const std::string path = *name == '/' ? name : file(name);
            return !textio::open_file(50, path, "replace", &why) && why == textio::open_failure::console_input &&
                   !textio::open_replacement(50, path);
        })) << name;
        EXPECT_EQ(contents(script), "answers\n") << name;
    }
    EXPECT_TRUE(child_process::holds([&] {
        int answers[2];
        if (::pipe(answers) != 0 || ::dup2(answers[0], STDIN_FILENO) < 0) return false;
        std::ostringstream out;
        textio::bind_console(textio::standard_input(), out);
        textio::open_failure why = textio::open_failure::cannot_open;
        return !textio::open_file(50, "/dev/stdin", "unknown", &why) && why == textio::open_failure::console_input;
    })) << "a pipe";
}

// A file the user may write but not read (mode 0622) is written, locked as
// any other; such a pipe is written where it has a reader, and refused
// without one. Run as an unprivileged user, as root may read any file.
TEST_F(Channels, AFileThatMayOnlyBeWrittenIsWritten)
{
    fs::permissions(folder_, fs::perms::all);
    const std::string plot = file("plot.ps");
    const std::string pipe = file("pipe.ps");
    put(plot, "older plot\n");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(plot.c_str(), 0622), 0);
    ASSERT_EQ(::chmod(pipe.c_str(), 0622), 0);
    const struct {
        const std::string& path;
        bool reader;  // a reader holds the pipe open
        bool opens;
        const char* why;
    } cases[] = {
        {plot, false, true, "a regular file"},
        {pipe, true, true, "a pipe with a reader"},
        {pipe, false, false, "a pipe no one reads"},
    };
    for (const auto& c : cases) {
        const int reader = c.reader ? ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        EXPECT_TRUE(unprivileged::holds([&] {
            if (!textio::open_file(50, c.path, "replace")) return !c.opens;
            write_line(50, "this run's plot");
            textio::open_failure why = textio::open_failure::cannot_open;
            const bool held = !textio::open_file(51, c.path, "unknown", &why) &&
                              why == textio::open_failure::held_by_another_run;
            return c.opens && textio::close(50) && (c.reader || held);
        })) << c.why;
        if (c.reader) {
            char got[64] = {};
            EXPECT_EQ(::read(reader, got, sizeof got), 16) << c.why;
            EXPECT_STREQ(got, "this run's plot\n") << c.why;
            ::close(reader);
        }
    }
    EXPECT_EQ(contents(plot), "this run's plot\n");
}

// A file that takes no more lines is reported when that is found: while the
// lines are flushed before a wait, and at its closing.
TEST_F(Channels, AFailedWriteIsReportedBeforeTheWaitAndAtTheClosing)
{
    static int reports = 0;
    reports = 0;
    feed(lines({"answer"}));
    ASSERT_TRUE(textio::open_file(50, "/dev/full", "unknown"));
    textio::report_write_failure_with(50, [] { ++reports; });
    write_line(50, "drawn");
    std::string line;
    ASSERT_TRUE(textio::read_line(5, line));
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(textio::write_failed(50));
    EXPECT_FALSE(textio::close(50));
}

}  // namespace
