#pragma once

// Ending the run. A stop (chosen by the user at an error report, forced by the
// program, or caused by the end of the console input) unwinds to main, which
// closes what is open and returns the status. Nothing below main calls exit().

struct run_ended {
    int status;  // 0: a normal stop; 255: an unrecoverable failure
};

[[noreturn]] inline void end_run(int status) { throw run_ended{status}; }

inline constexpr int kStatusNormalStop = 0;
inline constexpr int kStatusFailure = 255;
