// The plot file: whether one is open, its lines, and the check that they were written.
#pragma once

#include <initializer_list>
#include <string_view>

#include "gral/write.h"
#include "psparam_inc.h"

namespace psdevice {

// Whether a plot file is open on the device (from its header to psend).
bool plot_file_open();
void set_plot_file_open(bool open);

// One or more lines on the plot file.
inline void put(std::string_view layout, std::initializer_list<textio::value> values = {})
{
    textio::write(psparams.psunit, layout, values);
}

// Ends the run (status 255, one line naming the file) when the plot file
// could not be written; with flush, after writing out what is buffered.
void check_written(bool flush);

// Writes out and closes the plot file; ends the run as check_written does
// when a line, or the closing itself, failed.
void close_plot_file();

}  // namespace psdevice
