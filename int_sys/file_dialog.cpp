#include "int_sys/file_dialog.h"

#include <algorithm>

#include "gral/channels.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/run_end.h"
#include "gral/text.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {

constexpr std::size_t kWorkingNameLength = 250;
constexpr std::size_t kQuestionLength = 40;

// Where nothing waits between two tries of the same name (modes other than
// 0 and 1 without the pause), the tries end after this many.
constexpr int kTriesWithoutPause = 3;

// The lines that every failed open reports, the reason where it is not the
// file itself, then the action taken. A failure that ends the run is
// reported as such (textio::write_report).
void report_failure(std::string_view what, const std::string& name, std::int32_t iunit, textio::open_failure why,
                    std::string_view action, bool ends_run)
{
    const auto line = [ends_run](std::string_view layout, std::initializer_list<textio::value> values) {
        if (ends_run) {
            textio::write_report(iocom.iuout, layout, values);
        } else {
            textio::write(iocom.iuout, layout, values);
        }
    };
    line("(3(1x,a))", {"COULD NOT OPEN", what, "FILE"});
    line("(3(1x,a))", {"File name =", name});
    line("(1x,a,1x,i4)", {"for unit =", iunit});
    if (why == textio::open_failure::held_by_another_run) {
        line("(3(1x,a))", {"===> ANOTHER RUN IS WRITING THIS FILE"});
    } else if (why == textio::open_failure::console_output) {
        line("(3(1x,a))", {"===> THE CONSOLE OUTPUT GOES TO THIS FILE"});
    } else if (why == textio::open_failure::console_input) {
        line("(3(1x,a))", {"===> THE CONSOLE INPUT COMES FROM THIS FILE"});
    } else if (why == textio::open_failure::standard_error) {
        line("(3(1x,a))", {"===> STANDARD ERROR GOES TO THIS FILE"});
    }
    line("(3(1x,a))", {action});
}

// The file name as the open takes it: trailing blanks are the field's
// padding, not part of the name. The name is used as a path, nothing more. A
// name holding a NUL has no file: the system would open the shorter name
// before it, not the one reported.
std::string path_of_name(const std::string& name)
{
    if (name.find('\0') != std::string::npos) return {};
    const auto end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace

void opef2(std::string& cfile, std::string_view cwhat, std::int32_t iunit, std::string_view cstatus,
           std::int32_t iopenmode)
{
    const routine_identity id("opef2", " 5.1", "2022-08-01", 20);
    std::string name = blank_padded(cfile, kWorkingNameLength);
    const std::string_view what = trimmed(cwhat);
    const std::string question = blank_padded(std::string(what) + " file name", kQuestionLength);

    for (int tries = 1;; tries = std::min(tries + 1, kTriesWithoutPause)) {
        submenuhead(id);
        textio::write(iocom.iuout, "(3(1x,a))", {"OPENING", what, "FILE"});
        menutail();

        if (iopenmode == 0) {
            // This console has no file chooser: the name is typed, whatever
            // the input channel, and the last name typed is the default.
            const std::string previous = name;
            std::int32_t ierr = 0;
            inchardef(name, question, previous, ierr);
        }
        textio::open_failure why = textio::open_failure::cannot_open;
        if (textio::open_file(iunit, path_of_name(name), cstatus, &why)) {
            std::int32_t nbase = 0;
            path2basename(nbase, cfile, name);
            return;
        }

        const bool gives_up = iopenmode == 1 || (iopenmode != 0 && !iocom.lpause && tries >= kTriesWithoutPause);
        if (gives_up) {
            errorhead(id);
            report_failure(what, name, iunit, why, "===> STOPPING EXECUTION", true);
            errortail00();
            sorryface();
            // The file the caller cannot do without is not open: a failure.
            end_run(kStatusFailure);
        }
        warninghead(id);
        report_failure(what, name, iunit, why, "===> RETRYING", false);
        warningtail00();
    }
}

void path2basename(std::int32_t& nbase, std::string& cbase, std::string_view cpath)
{
    std::int32_t first = 0;
    std::int32_t last = 0;
    textlen(first, last, cpath);
    if (first == last) {
        assign_text(cbase, cpath.substr(static_cast<std::size_t>(first - 1), 1));
        nbase = 1;
        return;
    }
    // A '/' in the last position is not a separator: "a/b/" gives "b/".
    std::int32_t separator = first - 1;
    for (std::int32_t i = last - 1; i >= first; --i) {
        if (cpath[static_cast<std::size_t>(i - 1)] == '/') {
            separator = i;
            break;
        }
    }
    assign_text(cbase, cpath.substr(static_cast<std::size_t>(separator), static_cast<std::size_t>(last - separator)));
    nbase = last - separator;
}
