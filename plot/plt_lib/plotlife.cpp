#include "plot/plt_lib/plotlife.h"

#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/text.h"
#include "gral/write.h"
#include "plot/device.h"
#include "plot/plt_lib/plot_attributes.h"
#include "plot/plt_lib/subplots.h"
#include "sio_inc.h"

namespace {

void write_text_line(const char* text) { textio::write(iocom.iuout, "(5(1x,a))", {text}); }

}  // namespace

void plinit(std::string& name, std::int32_t mode)
{
    static const routine_identity id("plinit", " 7.0", "2020-10-15");
    if (iocom.lplotopen) {
        warninghead(id);
        write_text_line("Plot file or window is already opened");
        write_text_line("==> appending to current plot file/window");
        warningtail00();
        return;
    }
    intplinit(name, mode);
    // Open before the set-up: the scaling and the attribute setters talk to
    // the device only while the plot is open.
    iocom.lplotopen = true;
    const std::int32_t inter = (mode == 2 || mode == 3) ? 7 : 5;
    splotscaling(inter);
    splotattributes(inter);
}

void plend()
{
    static const routine_identity id("plend", " 6.1", "2017-07-27");
    if (iocom.lplotopen) {
        intplend();
        iocom.lplotopen = false;
        return;
    }
    warninghead(id);
    write_text_line("The plot window or file is already closed");
    warningtail00();
}

void finish_plot_at_run_end_if_open()
{
    if (!iocom.lplotopen) return;
    // Cleared first: should the device's own writing fail and end the run
    // again, the ending does not come back here.
    iocom.lplotopen = false;
    finish_plot_at_run_end();
}

void newpage()
{
    static const routine_identity id("newpage", " 6.1", "2016-01-07");
    submenuhead(id);
    write_text_line("IT IS SUGGESTED TO CLEAR THE PLOT");
    write_text_line("You can:");
    write_text_line("clear the window / add a page to the file ..0");
    write_text_line("close the window / file and open a new one .1");
    write_text_line("append to the current window / file ........2");
    menutail();
    std::int32_t choice = 0;
    std::int32_t ierr = 0;
    inintegvindef(choice, "your choice", 0, 0, 2, ierr);
    if (choice == 0) {
        intnewpage();
    } else if (choice == 1) {
        // A name of our own: the device may write the opened file's name
        // back into it, and the caller's plot file name must stay as it is.
        std::string next_plot = blank_padded("Next_plot", 50);
        plend();
        plinit(next_plot, 2);
    }
}
