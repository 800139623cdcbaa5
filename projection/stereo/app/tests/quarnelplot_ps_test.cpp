// The PostScript program run as a user runs it: a console script on its
// standard input, in a directory of its own. Its transcript and every file it
// leaves are compared with the expected ones, after the texts that differ
// from run to run (the date, the time, the user, the host, the system and the
// processor; the values of the elapsed and processor times; the closing
// picture, once it is found to be the one of the end time) are masked; every
// PostScript file must render through Ghostscript.
//
// QUARNEL_UPDATE_FIXTURES=1 in the environment writes the masked results as
// the expected ones instead of comparing (review them before committing).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gral/channels.h"
#include "gral/console.h"
#include "gral/pictures.h"
#include "projection/stereo/app/tests/running_program.h"
#include "sio_inc.h"
#include "tests/support/fixtures.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

// What the working directory holds when the run starts, besides nothing.
enum class found {
    nothing,
    unwritable_plot_file,  // an older quarnel_plot.ps that the user may only read
    write_only_plot_file,  // an older quarnel_plot.ps that the user may write but not read
    plot_file_in_use,      // an older quarnel_plot.ps that another run holds open
};

struct program_case {
    const char* name;
    std::vector<std::string> script;  // the lines typed
    int status;                       // the exit status expected
    found before = found::nothing;
};

std::ostream& operator<<(std::ostream& os, const program_case& c) { return os << c.name; }

// The answers that recur: a return at the start banner; the PostScript
// device's opening (keep the settings, keep the file name) and closing.
const std::string kReturn;
const std::vector<std::string> kOpenWithDefaults{"", ""};
const std::string kCloseAnswer;
const std::string kEndOfInputLine = " ===> END OF CONSOLE INPUT: STOPPING EXECUTION\n";

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Draws with the command (opening the plot with the defaults), then quits
// fast, closing the plot. extra: answers the command itself asks for.
std::vector<std::string> draw_one(const std::string& command, std::vector<std::string> extra = {})
{
    return concat({{kReturn, command}, kOpenWithDefaults, extra, {"9999", kCloseAnswer}});
}

// The four net patterns, each on a page of its own (19 answered 0: a new
// page of the file).
std::vector<std::string> four_nets(std::vector<std::string> before)
{
    return concat({{kReturn}, before, {"600"}, kOpenWithDefaults,
                   {"19", "0", "601", "19", "0", "602", "19", "0", "603", "9999", kCloseAnswer}});
}

const program_case kCases[] = {
    {"first_menu", {kReturn, "9999"}, 0},
    {"axis", draw_one("100", {""}), 0},
    {"plane", draw_one("200"), 0},
    {"slip_line", draw_one("300", {""}), 0},
    {"small_circle", draw_one("400"), 0},
    {"small_circle_arc", draw_one("500"), 0},
    {"nets_half_sphere", four_nets({}), 0},
    {"nets_full_sphere", four_nets({"90", "1"}), 0},
    {"new_page", concat({{kReturn, "200"}, kOpenWithDefaults, {"19", "0", "61", "70", "200", "9999", kCloseAnswer}}), 0},
    {"close_and_reopen",
     concat({{kReturn, "200", "", "first.ps", "20", kCloseAnswer, "10", "", "second.ps", "300", "", "9999",
              kCloseAnswer}}),
     0},
    {"quit_confirmed", concat({{kReturn, "200"}, kOpenWithDefaults, {"999", "", kCloseAnswer}}), 0},
    {"quit_answered_with_drawing",
     concat({{kReturn, "999", "200"}, kOpenWithDefaults, {"999", "400", "999", "999", kCloseAnswer}}), 0},
    // A settings code or 9999 as the answer does nothing; the menu comes back.
    {"quit_answered_with_setting", {kReturn, "999", "60", "999", "9999", "999", ""}, 0},
    {"plot_file_name", concat({{kReturn, "18", "my net.ps", "200", "", "", "9999", kCloseAnswer}}), 0},
    // Leading blanks are dropped: the file written is the one the menu shows.
    {"plot_file_name_leading_blanks", concat({{kReturn, "18", "   lead.ps", "200", "", "", "9999", kCloseAnswer}}), 0},
    // 19 with no plot open does nothing; 150 opens the plot and draws only the
    // page set-up; 10 on an open plot warns and draws it again, as does 19
    // answered 2 (append).
    {"page_setup_without_drawing", concat({{kReturn, "19", "150"}, kOpenWithDefaults, {"10", "", "19", "2", "9999", kCloseAnswer}}), 0},
    // Plot size 2 hides the line of 13, which still edits subplot 1; an
    // empty name after 18 is a blank name.
    {"plot_size_scaling_and_blank_name", {kReturn, "11", "2", "13", "", "18", "", "9999"}, 0},
    // Plot size 3 chosen with a plot open changes nothing on the page; the
    // next page is set up, and drawn on, in subplot 3 (radius 7 cm).
    {"plot_size_changed_with_plot_open",
     concat({{kReturn, "200"}, kOpenWithDefaults, {"11", "3", "19", "0", "200", "9999", kCloseAnswer}}), 0},
    // The example session of README.md, answer for answer: keep the two alike.
    {"readme_example",
     {kReturn, "60", "30", "61", "20", "200", "", "field.ps", "60", "120", "61", "65", "200", "60", "350", "61", "60",
      "200", "62", "-75", "300", "", "20", kCloseAnswer, "999", ""},
     0},
    // The README's pole example: with no plot open, 100 opens the plot
    // (settings, file name) before it shows the symbol menu; the pole of the
    // plane 30/20 at 300/70, then the plane.
    {"readme_pole",
     {kReturn, "60", "300", "61", "70", "100", "", "pole.ps", "", "60", "30", "61", "20", "200", "20", kCloseAnswer,
      "999", ""},
     0},
    // The README's script that meets an error: the refused azimuth's pause
    // takes the next answer, every later one shifts, and the run still ends
    // with status 0, having drawn a plane 20/45.
    {"readme_typo", {kReturn, "60", "12O", "61", "20", "200", "", "typo.ps", "20", kCloseAnswer, "999", ""}, 0},
    {"zero_step_refused", {kReturn, "70", "0", "", "15", "80", "0", "", "", "9999"}, 0},
    // The default plot file cannot be written (run as an unprivileged user,
    // since root may write any file), or another run is writing it: the
    // opening reports it, pauses and asks for another name; the file found
    // is left as it was.
    {"unwritable_plot_file", {kReturn, "10", "", "", kReturn, "mine.ps", "200", "9999", kCloseAnswer}, 0,
     found::unwritable_plot_file},
    {"plot_file_in_use", {kReturn, "10", "", "", kReturn, "mine.ps", "200", "9999", kCloseAnswer}, 0,
     found::plot_file_in_use},
    // An older plot file the user may write but not read (mode 0622) is
    // written all the same: the run of the case plane.
    {"write_only_plot_file", draw_one("200"), 0, found::write_only_plot_file},
    {"end_of_input_at_first_pause", {}, 255},
    {"end_of_input_at_menu", {kReturn}, 255},
    {"end_of_input_in_dialogue", {kReturn, "60"}, 255},
    {"end_of_input_at_plot_file_name", {kReturn, "18"}, 255},
    {"end_of_input_with_plot_open", concat({{kReturn, "200"}, kOpenWithDefaults}), 255},
};

// ---- masking -----------------------------------------------------------------

// What a closing picture prints on the console. The program inherits this
// process's environment, so its locale decides the section sign here too.
std::string picture_text(void (*draw)())
{
    static std::istringstream in;
    static std::ostringstream out;
    out.str({});
    choose_section_sign("");
    textio::bind_console(in, out);
    iocom.iuout = textio::kConsoleOutput;
    draw();
    textio::flush_console();
    return out.str();
}

// The closing picture the end banner shows for the last character of its end
// time.
std::string picture_for(char last)
{
    switch (last) {
    case '0': return picture_text(happyface);
    case '1': return picture_text(sator);
    case '2': return picture_text(carmag33);
    case '4':
    case '9': return picture_text(tetrakis);
    case '5': return picture_text(tetratemple1);
    case '6': return picture_text(tetratemple2);
    case '7': return picture_text(offsetnf);
    case '8': return picture_text(offsetrf);
    default: return picture_text(endfun1);
    }
}

// The end banner's picture, between its light rule and its closing rule,
// depends on the end time: when it is the picture of the end time the banner
// shows, it is replaced by a mark; any other picture stays, to be reported.
std::string mask_end_picture(const std::string& text)
{
    const std::string terminated = "\n @ TERMINATED ON: ";
    const std::string light_rule = " @-------------------------------------------------\n";
    const std::string heavy_rule = " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n";
    const auto end_line = text.rfind(terminated);
    if (end_line == std::string::npos) return text;
    const auto end_of_line = text.find('\n', end_line + 1);
    if (end_of_line == std::string::npos) return text;
    const char last = text[end_of_line - 1];
    const auto begin = text.find(light_rule, end_line);
    if (begin == std::string::npos) return text;
    const auto picture = begin + light_rule.size();
    const auto end = text.rfind(heavy_rule);
    if (end == std::string::npos || end < picture) return text;
    if (text.substr(picture, end - picture) != picture_for(last)) return text;
    return text.substr(0, picture) + "<the picture of the end time>\n" + text.substr(end);
}

// A time of the end banner, 11 columns with 3 decimals: blanks, digits, the
// point and three digits.
bool is_time_field(std::string_view field)
{
    const auto digits = field.find_first_not_of(' ');
    const auto point = field.find('.');
    if (field.size() != 11 || digits == std::string_view::npos || point == std::string_view::npos ||
        point <= digits || point + 4 != field.size()) {
        return false;
    }
    const auto all_digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return all_digits(field.substr(digits, point - digits)) && all_digits(field.substr(point + 1));
}

// A line whose label is followed by a text of the moment or the machine keeps
// its label and shows the mask in place of the rest. The elapsed and
// processor times keep their layout and unit; only a well-formed value is
// masked.
std::string mask_line(const std::string& line)
{
    struct rule {
        std::string_view label;
        std::string_view replacement;
    };
    static const rule rules[] = {
        {" @       Starting on ", "<date> at <time>"},
        {" @ STARTED    ON: ", "<date> AT <time>"},
        {" @ TERMINATED ON: ", "<date> AT <time>"},
        {" @      User: ", "<text>"},
        {" @      Host: ", "<text>"},
        {" @    System: ", "<text>"},
        {" @       CPU: ", "<text>"},
    };
    for (const rule& r : rules) {
        if (line.starts_with(r.label)) return std::string(r.label) + std::string(r.replacement);
    }
    for (const std::string_view label : {" @ ELAPSED TIME = ", " @ CPU TIME     = "}) {
        if (!line.starts_with(label) || line.size() < label.size() + 11) continue;
        if (!is_time_field(std::string_view(line).substr(label.size(), 11))) return line;
        return std::string(label) + "    <value>" + line.substr(label.size() + 11);
    }
    // The run information block on the page: texts between parentheses.
    struct page_rule {
        std::string_view opening;
        std::string_view replacement;
    };
    static const page_rule page_rules[] = {
        {"(Run on ", "<date> at <time>"},
        {"(System : ", "<text>"},
    };
    for (const page_rule& r : page_rules) {
        const auto begin = line.find(r.opening);
        if (begin == std::string::npos) continue;
        const auto close = line.find(')', begin);
        if (close == std::string::npos) continue;
        return line.substr(0, begin + r.opening.size()) + std::string(r.replacement) + line.substr(close);
    }
    return line;
}

std::string mask(const std::string& text)
{
    const std::string pictured = mask_end_picture(text);
    std::string masked;
    std::size_t begin = 0;
    while (begin < pictured.size()) {
        auto end = pictured.find('\n', begin);
        const bool ended = end != std::string::npos;
        if (!ended) end = pictured.size();
        masked += mask_line(pictured.substr(begin, end - begin));
        if (ended) masked += '\n';
        begin = end + 1;
    }
    return masked;
}

// ---- files and processes -------------------------------------------------------

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The exit status of a shell command, or -1 when it did not exit.
int run_shell(const std::string& command)
{
    const int raw = std::system(command.c_str());
    return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<std::string> file_names(const fs::path& dir)
{
    std::vector<std::string> names;
    if (!fs::exists(dir)) return names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Where two texts first differ, line by line.
std::string first_difference(const std::string& expected, const std::string& actual)
{
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        const bool more_e = static_cast<bool>(std::getline(e, le));
        const bool more_a = static_cast<bool>(std::getline(a, la));
        if (!more_e && !more_a) return "texts equal line by line (they differ in the last newline)";
        if (!more_e || !more_a || le != la) {
            return "first difference at line " + std::to_string(line) + "\n  expected: " +
                   (more_e ? "\"" + le + "\"" : "<end>") + "\n  actual:   " + (more_a ? "\"" + la + "\"" : "<end>");
        }
    }
}

// Compares a masked result with its fixture, or writes the fixture.
void check_against_fixture(const fs::path& fixture, const std::string& actual)
{
    if (fixtures::updating()) {
        write_file(fixture, actual);
        return;
    }
    ASSERT_TRUE(fs::exists(fixture)) << "no expected file " << fixture;
    const std::string expected = read_file(fixture);
    EXPECT_TRUE(expected == actual) << fixture.filename() << ": " << first_difference(expected, actual);
}

// A plot left by an earlier run, which a refused opening must leave whole.
const std::string kOlderPlot = "%!PS-Adobe-2.0\n%%Title: an older plot\nshowpage\n";

// Another run writing a file: it holds the advisory lock on it.
class file_in_use {
public:
    explicit file_in_use(const fs::path& path) : descriptor_(::open(path.c_str(), O_WRONLY))
    {
        if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }
    file_in_use(const file_in_use&) = delete;
    file_in_use& operator=(const file_in_use&) = delete;
    ~file_in_use()
    {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    bool held() const { return descriptor_ >= 0; }

private:
    int descriptor_;
};

class QuarnelplotPs : public ::testing::TestWithParam<program_case> {
protected:
    QuarnelplotPs()
    {
        root_ = fs::temp_directory_path() /
                ("quarnelplot_ps_" + std::string(GetParam().name) + "_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "run");
    }
    ~QuarnelplotPs() override
    {
        if (!HasFailure()) fs::remove_all(root_);
    }

    fs::path root_;
};

// The files left in run, compared with the fixtures of the named case; every
// PostScript file must render.
void check_files_left(const fs::path& root, const std::string& name)
{
    const fs::path run = root / "run";
    const fs::path expected_dir = fs::path(QUARNEL_PROGRAM_FIXTURES) / name;
    const auto produced = file_names(run);
    if (fixtures::updating()) {
        fs::remove_all(expected_dir / "files");
    } else {
        EXPECT_EQ(produced, file_names(expected_dir / "files")) << "the files left in the working directory";
    }
    for (const auto& file : produced) {
        check_against_fixture(expected_dir / "files" / file, mask(read_file(run / file)));
        if (fs::path(file).extension() != ".ps") continue;
        const fs::path pages = root / ("pages_" + file);
        fs::create_directories(pages);
        const int gs = run_shell("'" QUARNEL_GHOSTSCRIPT "' -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 '-sOutputFile=" +
                                 (pages / "page%d.png").string() + "' '" + (run / file).string() + "' >'" +
                                 (root / "gs.txt").string() + "' 2>&1");
        EXPECT_EQ(gs, 0) << file << " does not render: " << read_file(root / "gs.txt");
        EXPECT_EQ(read_file(root / "gs.txt"), "") << file;
        EXPECT_FALSE(file_names(pages).empty()) << file << " rendered no page";
    }
}

TEST_P(QuarnelplotPs, TranscriptFilesAndRendering)
{
    const program_case& c = GetParam();
    std::string script;
    for (const auto& line : c.script) script += line + "\n";
    write_file(root_ / "script.txt", script);

    const fs::path run = root_ / "run";
    std::string program = QUARNELPLOT_PS;
    std::string as_user;
    std::unique_ptr<file_in_use> other_run;
    if (c.before != found::nothing) write_file(run / "quarnel_plot.ps", kOlderPlot);
    if (c.before == found::unwritable_plot_file || c.before == found::write_only_plot_file) {
        fs::permissions(run / "quarnel_plot.ps", c.before == found::unwritable_plot_file
                                                     ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                                                     : fs::perms::owner_read | fs::perms::owner_write |
                                                           fs::perms::group_write | fs::perms::others_write);
        // The user's own folder, and a copy of the program that user may run
        // wherever the build lies.
        fs::permissions(run, fs::perms::all);
        program = (root_ / "quarnelplot_ps").string();
        fs::copy_file(QUARNELPLOT_PS, program);
        as_user = unprivileged::command_prefix();
    }
    if (c.before == found::plot_file_in_use) {
        other_run = std::make_unique<file_in_use>(run / "quarnel_plot.ps");
        ASSERT_TRUE(other_run->held());
    }
    const int status = run_shell(std::string("cd '").append(run.string()) + "' && " + as_user + "'" + program + "' <'" +
                                 (root_ / "script.txt").string() + "' >'" + (root_ / "transcript.txt").string() +
                                 "' 2>'" + (root_ / "errors.txt").string() + "'");
    other_run.reset();
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(read_file(root_ / "errors.txt"), "");

    const fs::path expected_dir = fs::path(QUARNEL_PROGRAM_FIXTURES) / c.name;
    check_against_fixture(expected_dir / "transcript.txt", mask(read_file(root_ / "transcript.txt")));
    check_files_left(root_, c.name);
}

// Waits until the program has shown its main menu the given number of times
// and waits for the choice (20 seconds at most).
bool waits_at_menu(const program_run::running_program& program, int times)
{
    const std::string question = " Enter your choice\n";
    for (int i = 0; i < 1000; ++i) {
        const std::string shown = program.transcript();
        int count = 0;
        for (auto at = shown.find(question); at != std::string::npos; at = shown.find(question, at + 1)) ++count;
        if (count >= times && shown.ends_with(question)) return true;
        usleep(20000);
    }
    return false;
}

// The transcript and the plot file of a running program's run, once ended,
// against those of a case of the table.
// The last line of the case's transcript may be another ending's.
void expect_run_of_case(const program_run::running_program& program, const std::string& name,
                        const std::string& ending = "")
{
    const fs::path expected = fs::path(QUARNEL_PROGRAM_FIXTURES) / name;
    const std::string transcript = mask(program.transcript());
    std::string wanted = read_file(expected / "transcript.txt");
    if (!ending.empty() && wanted.ends_with(kEndOfInputLine)) {
        wanted.replace(wanted.size() - kEndOfInputLine.size(), kEndOfInputLine.size(), ending);
    }
    EXPECT_TRUE(transcript == wanted) << first_difference(wanted, transcript);
    EXPECT_EQ(mask(read_file(program.run_directory() / "quarnel_plot.ps")),
              read_file(expected / "files" / "quarnel_plot.ps"));
}

// An interrupt, a termination request or a hang-up while the program waits at
// the menu with a plot open ends the run as the end of the input does there,
// but says so: the same transcript up to a last line that names the signal,
// the plot file finished and rendering, status 255.
TEST(QuarnelplotPsSignals, EndTheRunLikeTheEndOfInputAndLeaveAFinishedFile)
{
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        const fs::path root = fs::temp_directory_path() / ("quarnelplot_ps_signal_" + std::to_string(signal_number) +
                                                           "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        program_run::running_program program(root, QUARNELPLOT_PS, program_run::with_options({}));
        ASSERT_TRUE(program.started());
        program.type(concat({{kReturn, "200"}, kOpenWithDefaults}));
        // The menu a second time: the plane is drawn and the program waits.
        ASSERT_TRUE(waits_at_menu(program, 2)) << program.transcript();
        program.send(signal_number);
        EXPECT_EQ(program.status(), 255);
        EXPECT_EQ(program.errors(), "");

        expect_run_of_case(program, "end_of_input_with_plot_open",
                           " ===> INTERRUPTED (SIG" + std::string(sigabbrev_np(signal_number)) +
                               "): STOPPING EXECUTION\n");
        const fs::path plot = program.run_directory() / "quarnel_plot.ps";
        const int gs = run_shell("'" QUARNEL_GHOSTSCRIPT "' -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" +
                                 plot.string() + "' >'" + (root / "gs.txt").string() + "' 2>&1");
        EXPECT_EQ(gs, 0) << read_file(root / "gs.txt");
        EXPECT_EQ(read_file(root / "gs.txt"), "");
        if (!::testing::Test::HasFailure()) fs::remove_all(root);
    }
}

// Started with its standard output closed, the program must not let the files
// it opens take its place: the plot file holds the plot alone, the same as
// with a console. The lost console output is told (on standard error) and
// the status says so.
TEST(QuarnelplotPsClosedOutput, LeavesThePlotFileAsWithAConsole)
{
    const fs::path expected = fs::path(QUARNEL_PROGRAM_FIXTURES) / "plane" / "files" / "quarnel_plot.ps";
    const fs::path root = fs::temp_directory_path() / ("quarnelplot_ps_closed_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "run");
    write_file(root / "script.txt", "\n200\n\n\n9999\n\n");
    const int status = run_shell("cd '" + (root / "run").string() + "' && '" QUARNELPLOT_PS "' <'" +
                                 (root / "script.txt").string() + "' >&- 2>/dev/null");
    EXPECT_EQ(status, 255);
    EXPECT_EQ(mask(read_file(root / "run" / "quarnel_plot.ps")), read_file(expected));
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

// A test's own folder under the temporary one, emptied first; removed by
// the caller when the test passed.
fs::path fresh_root(const std::string& name)
{
    const fs::path root = fs::temp_directory_path() / ("quarnelplot_ps_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    return root;
}

// Ghostscript's complaints about a file, empty when it renders.
std::string rendering_errors(const fs::path& file, const fs::path& root)
{
    const int gs = run_shell("'" QUARNEL_GHOSTSCRIPT "' -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" +
                             file.string() + "' >'" + (root / "gs.txt").string() + "' 2>&1");
    return gs == 0 ? read_file(root / "gs.txt") : "exit status " + std::to_string(gs) + ": " + read_file(root / "gs.txt");
}

// A net of millions of great circles (603 with bounds of -1e7 and 1e7 by 1)
// is stopped by an interrupt between two curves: the run ends at once, and
// the plot file is finished and renders.
TEST(QuarnelplotPsSignals, AnInterruptEndsALongDrawingAtOnceWithAFinishedFile)
{
    const fs::path root = fresh_root("interrupted_net");
    program_run::running_program program(root, QUARNELPLOT_PS, program_run::with_options({}));
    ASSERT_TRUE(program.started());
    program.type(concat({{kReturn, "10"}, kOpenWithDefaults, {"70", "1", "71", "-1e7", "1e7", "603"}}));
    const fs::path plot = program.run_directory() / "quarnel_plot.ps";
    const auto size = [&] {
        std::error_code missing;
        const auto bytes = fs::file_size(plot, missing);
        return missing ? 0 : bytes;
    };
    for (int i = 0; i < 2000 && size() < 1000000; ++i) usleep(10000);
    ASSERT_GE(size(), 1000000u) << "the net is not being drawn";

    const auto interrupted = std::chrono::steady_clock::now();
    program.send(SIGINT);
    EXPECT_EQ(program.status(), 255);
    // Without the interrupt the drawing would go on for hours. The run ends
    // between two curves, by itself: the interrupt's line is its last, and
    // standard error holds no line of the last resort, which would have
    // ended it 5 s after the interrupt. The bound only catches a hang, with
    // room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - interrupted, std::chrono::seconds(20));
    EXPECT_EQ(program.errors(), "");
    EXPECT_TRUE(program.transcript().ends_with(" ===> INTERRUPTED (SIGINT): STOPPING EXECUTION\n"));
    const std::string drawn = read_file(plot);
    EXPECT_TRUE(drawn.ends_with("showpage\n%%End Page\n%%Trailer\n%%Pages:   1\n%%EOF\n"))
        << drawn.substr(drawn.size() - std::min<std::size_t>(drawn.size(), 200));
    EXPECT_EQ(rendering_errors(plot, root), "");
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

// Whenever the program waits for the user, what it drew is in the file: a
// run killed while it waits at the menu leaves every path drawn, only the
// closing of the page and of the file missing.
TEST(QuarnelplotPsWaits, TheDrawingIsInTheFileWhileTheProgramWaits)
{
    const fs::path root = fresh_root("drawn_while_waiting");
    program_run::running_program program(root, QUARNELPLOT_PS, program_run::with_options({}));
    ASSERT_TRUE(program.started());
    program.type(concat({{kReturn, "200"}, kOpenWithDefaults}));
    ASSERT_TRUE(waits_at_menu(program, 2)) << program.transcript();

    const std::string waiting = mask(read_file(program.run_directory() / "quarnel_plot.ps"));
    const std::string finished = read_file(fs::path(QUARNEL_PROGRAM_FIXTURES) / "plane" / "files" / "quarnel_plot.ps");
    ASSERT_TRUE(finished.starts_with(waiting)) << first_difference(finished, waiting);
    EXPECT_EQ(finished.substr(waiting.size()), "showpage\n%%End Page\n%%Trailer\n%%Pages:   1\n%%EOF\n");
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

// A program that drives this one over pipes types each answer only once it
// has seen the question: every question is shown before the program waits
// (no deadlock), and the run is the same as from a script.
TEST(QuarnelplotPsWaits, EveryQuestionIsShownBeforeTheAnswerIsWaitedFor)
{
    const fs::path root = fresh_root("answered_one_by_one");
    program_run::running_program program(root, QUARNELPLOT_PS, program_run::with_options({}));
    ASSERT_TRUE(program.started());
    const struct {
        const char* question;
        const char* answer;
    } steps[] = {
        {"HIT RETURN TO CONTINUE", ""},
        {" Enter your choice\n", "200"},
        {" Default = Yes\n", ""},
        {" Default = quarnel_plot.ps\n", ""},
        {" Enter your choice\n", "9999"},
        {" Enter CR = Return to close the PostScript file\n", ""},
    };
    std::size_t seen = 0;
    for (const auto& step : steps) {
        ASSERT_TRUE(program.shows(step.question, seen)) << "waiting for " << step.question << " in\n"
                                                         << program.transcript().substr(seen);
        seen = program.transcript().size();
        program.type({step.answer});
    }
    EXPECT_EQ(program.status(), 0);
    expect_run_of_case(program, "plane");
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

// A settings file that is a link to a device giving endless data is a bad
// file: the run is the one with no settings file (the defaults, the file
// rewritten through the link), not an endless read.
TEST(QuarnelplotPsSettings, ALinkToAnEndlessDeviceIsReadAsABadFile)
{
    const fs::path root = fresh_root("endless_settings");
    fs::create_directories(root / "run");
    fs::create_symlink("/dev/zero", root / "run" / "vekto7_ini.txt");
    program_run::running_program program(root, QUARNELPLOT_PS, program_run::with_options({}));
    ASSERT_TRUE(program.started());
    program.type(draw_one("200"));
    program.end_input();
    EXPECT_EQ(program.status(), 0);
    expect_run_of_case(program, "plane");
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

// The indented code blocks of README.md, in order, each without its
// indentation. A block begins after an empty line (an indented line that
// goes on a paragraph or a list item is no code) and ends at the first line
// that is not indented.
std::vector<std::string> readme_code_blocks()
{
    std::istringstream readme(read_file(QUARNEL_README));
    std::vector<std::string> blocks;
    std::string line;
    bool after_empty = true;
    bool in_block = false;
    while (std::getline(readme, line)) {
        const bool indented = line.starts_with("    ");
        if (indented && (in_block || after_empty)) {
            if (!in_block) blocks.emplace_back();
            blocks.back() += line.substr(4) + "\n";
            in_block = true;
        } else {
            in_block = false;
        }
        after_empty = line.empty();
    }
    return blocks;
}

// The README's shell loop that writes the answers for the planes of a data
// file, with the count of refused answers after it, and the data file it
// shows in the code block before. In the script the program stands where the
// README calls tools/run_ps, and the loop's status is shown before the count.
struct readme_data_loop {
    std::string data;
    std::string script;
};

std::optional<readme_data_loop> readme_data_file_loop()
{
    const std::vector<std::string> blocks = readme_code_blocks();
    const auto loop = std::find_if(blocks.begin(), blocks.end(), [](const std::string& block) {
        return block.find("done < bedding.txt") != std::string::npos;
    });
    if (loop == blocks.end() || loop == blocks.begin()) return std::nullopt;
    const std::string run_ps = "~/quarnelplot/tools/run_ps > bedding.log\n";
    const auto at = loop->find(run_ps);
    if (at == std::string::npos || loop->find(run_ps, at + 1) != std::string::npos) return std::nullopt;
    std::string script = *loop;
    script.replace(at, run_ps.size(), "\"$1\" > bedding.log\necho \"status $?\"\n");
    return readme_data_loop{*std::prev(loop), script};
}

// The data file of a run, made from the README's: as it stands there, with
// what exported files hold besides (a header, a comment, an empty line, no
// newline after the last line), with the values separated as a spreadsheet's
// CSV file has them (a comma or a semicolon, blanks after it or not, Windows
// line ends), or with lines among the planes that are not two numbers. What
// the loop says on standard error of the lines it does not draw.
struct data_file_case {
    const char* name;
    std::string (*written)(const std::string& shown);
    const char* errors;
};

std::ostream& operator<<(std::ostream& os, const data_file_case& c) { return os << c.name; }

const data_file_case kDataFiles[] = {
    {"as_shown", [](const std::string& shown) { return shown; }, ""},
    {"with_header_comment_and_unended_last_line",
     [](const std::string& shown) {
         const auto first_end = shown.find('\n') + 1;
         std::string written = "strike dip\n" + shown.substr(0, first_end) + "# the second outcrop\n\n" +
                               shown.substr(first_end);
         if (written.ends_with('\n')) written.pop_back();
         return written;
     },
     "bedding.txt:1: not a plane (strike dip): \"strike dip\"\n"
     "bedding.txt:3: not a plane (strike dip): \"# the second outcrop\"\n"},
    {"separated_by_commas_and_semicolons",
     [](const std::string& shown) {
         const char* const separators[] = {",", ";", ", ", "; "};
         std::istringstream lines(shown);
         std::string written;
         std::string line;
         for (std::size_t n = 0; std::getline(lines, line); ++n) {
             const auto blank = line.find(' ');
             if (blank != std::string::npos) line.replace(blank, 1, separators[n % std::size(separators)]);
             written += line + "\n";
         }
         return written;
     },
     ""},
    {"with_windows_line_ends",
     [](const std::string& shown) {
         std::string written;
         for (const char c : shown) written += c == '\n' ? "\r\n" : std::string(1, c);
         return written;
     },
     ""},
    // A decimal comma makes three numbers of two, which the shell's split
    // would take as strike 30 and dip 5; quotes make no number at all.
    {"with_decimal_comma_and_quoted_numbers",
     [](const std::string& shown) {
         std::istringstream lines(shown);
         std::string written;
         std::string line;
         for (int n = 1; std::getline(lines, line); ++n) {
             written += line + "\n";
             if (n == 1) written += "30,5 20\n";
             if (n == 3) written += "\"30\";\"20\"\n";
         }
         return written;
     },
     "bedding.txt:2: not a plane (strike dip): \"30,5 20\"\n"
     "bedding.txt:5: not a plane (strike dip): \"\"30\";\"20\"\"\n"},
};

class QuarnelplotPsReadme : public ::testing::TestWithParam<data_file_case> {};

// The README's loop, run through bash as it stands there, draws every plane
// of the data file, names every other line that is not blank on standard
// error, and no answer is refused. Whatever the data file holds besides its
// planes, the folder it leaves, transcript included, is the case
// readme_data_file's (the data file itself, written here, aside).
TEST_P(QuarnelplotPsReadme, TheDataFileLoopDrawsEveryPlaneNamesEveryOtherLineAndNoAnswerIsRefused)
{
    const std::optional<readme_data_loop> readme = readme_data_file_loop();
    ASSERT_TRUE(readme.has_value()) << "no data file loop after a code block, calling tools/run_ps once, in "
                                    << QUARNEL_README;
    const fs::path root = fresh_root(std::string("readme_data_file_") + GetParam().name);
    fs::create_directories(root / "run");
    write_file(root / "run" / "bedding.txt", GetParam().written(readme->data));
    write_file(root / "loop.sh", readme->script);
    run_shell("cd '" + (root / "run").string() + "' && bash ../loop.sh '" QUARNELPLOT_PS "' >../out.txt 2>../errors.txt");
    EXPECT_EQ(read_file(root / "out.txt"), "status 0\n0\n");
    EXPECT_EQ(read_file(root / "errors.txt"), GetParam().errors);
    fs::remove(root / "run" / "bedding.txt");
    check_files_left(root, "readme_data_file");
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

// tools/run_ps in a tree of its own, with stand-ins for the package check,
// cmake and the built program that note each call: with the program built
// and no source newer than its last build, the program starts at once;
// after a source changed, the packages are checked and the program built
// first, once.
TEST(RunPs, StartsTheBuiltProgramAtOnceAndBuildsOnlyAfterASourceChanged)
{
    const fs::path root = fresh_root("run_ps");
    const fs::path tree = root / "tree";
    const fs::path calls = root / "calls.txt";
    fs::create_directories(tree / "tools");
    fs::copy_file(QUARNEL_RUN_PS, tree / "tools" / "run_ps");
    const auto stand_in = [&](const fs::path& path, const std::string& body) {
        write_file(path, "#!/bin/sh\n" + body + "\n");
        fs::permissions(path, fs::perms::owner_all);
    };
    stand_in(tree / "tools" / "install_missing", "echo install_missing >>'" + calls.string() + "'");
    stand_in(root / "bin" / "cmake", "echo cmake >>'" + calls.string() + "'");
    stand_in(tree / "build" / "release" / "bin" / "quarnelplot_ps", "echo \"program in $(pwd)\"");
    write_file(tree / "main.cpp", "int main() {}\n");
    const fs::path stamp = tree / "build" / "release" / "run_ps_built";
    write_file(stamp, "");
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(stamp, now - std::chrono::hours(2));
    fs::last_write_time(tree / "main.cpp", now - std::chrono::hours(3));
    fs::create_directories(root / "run");
    const auto run_ps = [&] {
        write_file(calls, "");
        const int status = run_shell("cd '" + (root / "run").string() + "' && PATH='" + (root / "bin").string() +
                                     "':\"$PATH\" bash ../tree/tools/run_ps </dev/null >../out.txt 2>../errors.txt");
        return std::to_string(status) + " " + read_file(root / "out.txt") + read_file(calls);
    };
    const std::string started = "0 program in " + (root / "run").string() + "\n";

    EXPECT_EQ(run_ps(), started) << "nothing changed";
    EXPECT_EQ(read_file(root / "errors.txt"), "");

    fs::last_write_time(tree / "main.cpp", now - std::chrono::hours(1));
    EXPECT_EQ(run_ps(), started + "install_missing\ncmake\ncmake\n") << "a source changed";
    EXPECT_EQ(read_file(root / "errors.txt"), "building quarnelplot_ps…\n");

    EXPECT_EQ(run_ps(), started) << "built since";
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, QuarnelplotPsReadme, ::testing::ValuesIn(kDataFiles),
                         [](const ::testing::TestParamInfo<data_file_case>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Scripts, QuarnelplotPs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<program_case>& info) { return std::string(info.param.name); });

}  // namespace
