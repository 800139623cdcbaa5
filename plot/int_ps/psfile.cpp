// The plot file: the flag of an open file and the check that its lines were written.
#include "plot/int_ps/psfile.h"

#include <string>

#include "gral/channels.h"
#include "gral/run_end.h"
#include "sio_inc.h"

namespace psdevice {
namespace {

bool file_is_open = false;

}  // namespace

bool plot_file_open() { return file_is_open; }

namespace {

[[noreturn]] void stop_unwritten(const std::string& path)
{
    textio::write_report(iocom.iuerrout, "(1x,a,1x,a,1x,a)",
                         {"===> COULD NOT WRITE THE POSTSCRIPT PLOT FILE", path, "===> STOPPING EXECUTION"});
    end_run(kStatusFailure);
}

// Closed before the run ends, so that the run's ending does not try to
// finish a file that takes no more lines.
[[noreturn]] void report_write_failure()
{
    const std::int32_t unit = psparams.psunit;
    const std::string path = textio::path_of(unit);
    textio::close(unit);
    file_is_open = false;
    stop_unwritten(path);
}

}  // namespace

void set_plot_file_open(bool open)
{
    file_is_open = open;
    // A failure found while the lines are flushed before a wait is told
    // at once, not at the next drawing.
    if (open) textio::report_write_failure_with(psparams.psunit, report_write_failure);
}

void check_written(bool flush)
{
    const std::int32_t unit = psparams.psunit;
    const bool failed = flush ? !textio::flush_file(unit) : textio::write_failed(unit);
    if (failed) report_write_failure();
}

void close_plot_file()
{
    check_written(true);
    const std::int32_t unit = psparams.psunit;
    const std::string path = textio::path_of(unit);
    file_is_open = false;
    if (!textio::close(unit)) stop_unwritten(path);
}

}  // namespace psdevice
