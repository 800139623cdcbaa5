#pragma once

#include <cstdint>
#include <string>

// The life of the one plot (a file or a window): open, new page, close. The
// open state is iocom.lplotopen, set by plinit and cleared by plend, or by
// finish_plot_at_run_end_if_open at the end of the run.

// Opens the plot through the device (name is handed to it and may come back
// changed), rebuilds the maps and re-sends the stored attributes; modes 2 and
// 3 keep the maps and attributes stored so far, any other mode resets them to
// their defaults. Subplot 1 is current afterwards. An open plot only warns.
void plinit(std::string& name, std::int32_t mode);

// Closes the plot through the device; a closed plot only warns.
void plend();

// At the end of the run (any ending that unwinds to main): an open plot is
// finished by the device without its closing dialogue; nothing else happens.
void finish_plot_at_run_end_if_open();

// Offers a new page, a new plot ("Next_plot") or going on in the current page.
void newpage();
