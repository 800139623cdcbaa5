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

void set_plot_file_open(bool open) { file_is_open = open; }

void check_written(bool flush)
{
    const std::int32_t unit = psparams.psunit;
    const bool failed = flush ? !textio::flush_file(unit) : textio::write_failed(unit);
    if (!failed) return;
    // Closed before the run ends, so that the run's ending does not try to
    // finish a file that takes no more lines.
    const std::string path = textio::path_of(unit);
    textio::close(unit);
    file_is_open = false;
    textio::write(iocom.iuerrout, "(1x,a,1x,a,1x,a)",
                  {"===> COULD NOT WRITE THE POSTSCRIPT PLOT FILE", path, "===> STOPPING EXECUTION"});
    end_run(kStatusFailure);
}

}  // namespace psdevice
