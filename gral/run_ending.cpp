#include "gral/run_ending.h"

#include <signal.h>

#include <string_view>

#include "gral/channels.h"
#include "gral/console.h"
#include "gral/interrupts.h"
#include "gral/run_end.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace textio {
namespace {

// The signals that end the run, by the names a user knows them by.
std::string_view signal_name(int signal_number)
{
    switch (signal_number) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "SIGNAL";
    }
}

// The console input ended, or the run was asked to end: one line says why,
// and the run ends with status 255; a later call ends it at once.
[[noreturn]] void end_run_as_input_stops()
{
    // Another thread that asked the run to end ends it its own way: its
    // routine says why; the run then ends here with status 255, with no line
    // of its own.
    if (const run_ending_routine ending = requested_ending(); ending != nullptr && !run_ended_at_console()) {
        note_run_ended_at_console();
        ending();
    }
    if (run_ended_at_console()) end_run(kStatusFailure);
    note_run_ended_at_console();
    if (const int signal_number = interrupting_signal(); signal_number != 0) {
        write_report(iocom.iuerrout, "(1x,a)",
                     {"===> INTERRUPTED (" + std::string(signal_name(signal_number)) + "): STOPPING EXECUTION"});
    } else {
        write_report(iocom.iuerrout, "(1x,a)", {"===> END OF CONSOLE INPUT: STOPPING EXECUTION"});
    }
    flush_console();
    end_run(kStatusFailure);
}

}  // namespace

bool read_line(int unit, std::string& line)
{
    const line_read read = read_channel_line(unit, line);
    if (read == line_read::stopped) end_run_as_input_stops();
    return read == line_read::line;
}

void end_run_if_asked()
{
    if (run_end_asked() && !run_ending_begun()) end_run_as_input_stops();
}

}  // namespace textio
