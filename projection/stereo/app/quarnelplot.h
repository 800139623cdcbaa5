#pragma once

// The main program of both deliverables: the start-up, then one pass of the
// command loop per command typed at the main menu (settings, plot file, quit
// or draw) until the user quits. Returns after the end banner of a quit;
// every other ending unwinds through run_ended (gral/run_end.h).
void quarnelplot();

// main() of each program: binds the console to the process's standard input
// and output, takes the console's character set from the environment's
// locale (for the closing pictures), runs quarnelplot, and on any ending
// finishes a plot still open, closes every file and gives the exit status (0
// after a quit or a stop chosen by the user, 255 after an unrecoverable
// failure).
int quarnelplot_main();
