#pragma once

// Ending the run. A stop (chosen by the user at an error report, forced by the
// program, or caused by the end of the console input or an interrupt)
// unwinds to main, which closes what is open and returns the status. Nothing
// below main calls exit(). Two endings cannot unwind, and end the process
// with _exit where they are: the last resort, a signal handler that ends a
// run still going seconds after it was asked to end (interrupts.h), and the
// window device's lost display, met in Xlib's I/O error handler, which may
// not return (plot/int_qtz/window_life.cpp; it closes the files first).

struct run_ended {
    int status;  // 0: a normal stop; 255: an unrecoverable failure
};

[[noreturn]] inline void end_run(int status) { throw run_ended{status}; }

inline constexpr int kStatusNormalStop = 0;
inline constexpr int kStatusFailure = 255;
