#pragma once

#include <time.h>

#include <chrono>

// Interrupts. An interrupt (SIGINT), a termination request (SIGTERM) or a
// hang-up (SIGHUP) asks the run to end; so may another thread of the
// program (request_run_end). The handler ends nothing itself: it notes the
// signal and counts it, writes a byte on a pipe, and at the first signal
// reads the clock to set the give-up time and arms the last resort. The main
// thread ends the run where it looks (run_ending.h: the wait for an answer,
// the next read, end_run_if_asked between whole pieces of output), and main
// still finishes what is open. A read or write that waits on a descriptor
// (descriptor_io.h) watches interrupt_descriptor() beside it until the
// give-up time is set, and then waits no longer than that.
namespace textio {

using run_clock = std::chrono::steady_clock;

// How long after the first interrupt a wait may still go on: long enough for
// a slow terminal to take the last lines, short enough that the run ends
// soon. Every wait of the run takes its timeout from give_up_time().
inline constexpr std::chrono::milliseconds kGiveUpGrace{900};

// The last resort: a run that has not ended this long after the give-up
// time was set (a call that blocks where no wait of the run watches the
// clock: a file system that does not answer, a display server that holds a
// call) writes one fixed line on standard error and ends at once, with
// status 255. Five seconds after the first signal, about four past the
// give-up time: finishing the plot and closing the files takes milliseconds on a
// working disk, and a loaded machine has seconds to spare, so only a call
// that would not come back meets it; a user who asked the run to end waits
// no longer than that. Time the process spends stopped (Ctrl-Z, SIGSTOP, a
// CPU limiter that stops and continues it many times a second) does not
// count, and only that time: when it is continued, the give-up time and the
// last resort move on by as long as it was stopped (measured by a heartbeat
// every hundredth of a second, so never by more), and a run held over and
// over still ends after about a second of running.
inline constexpr unsigned kLastResortSeconds = 5;

// Makes a timer of the monotonic clock whose signal goes to the calling
// thread alone (the heartbeat here, the cutting of a blocked write in
// descriptor_io). False when none could be made.
bool make_thread_timer(int signal_number, timer_t& timer);

// Sets what every signal the run cares for does: SIGINT, SIGTERM and SIGHUP
// ask the run to end (a signal that was ignored when the program started
// stays ignored: a run under nohup, a background job). A console output that
// is gone (SIGPIPE) and a file-size limit (SIGXFSZ) are ignored, so that the
// write fails instead of killing the run. The last resort's alarm (SIGALRM)
// is taken too, and SIGCONT, which gives a run that was stopped the time it
// was stopped, with SIGRTMIN + 1, the heartbeat that measures that time once
// the give-up time is set. (SIGRTMIN, which cuts a blocking write short, is
// taken by descriptor_io at the first such write.)
void install_signal_handlers();

// Whether the run was asked to end: a signal came, or another thread asked
// (request_run_end).
bool run_end_asked();

// How many signals have come: a wait begun after the n-th may be cut short
// by the next.
unsigned interrupt_count();

// The first signal that came (SIGINT, SIGTERM or SIGHUP); 0 when none did.
int interrupting_signal();

// A descriptor that becomes readable when the run is first asked to end and
// stays so: a wait polls it beside what it waits for. Never read it. -1
// until install_signal_handlers has run.
int interrupt_descriptor();

// When every wait of the run gives up: kGiveUpGrace after the first
// interrupt, or after the first signal that comes once the run is ending, or
// after another thread asked the run to end. run_clock::time_point::max()
// until then. Setting it arms the last resort (kLastResortSeconds). A run
// that was stopped gets back the time it was stopped.
run_clock::time_point give_up_time();

// Another thread asks the run to end: waits wake as at an interrupt, and the
// main thread calls ending where it would end the run for an interrupt, in
// place of the interrupt's line; ending may end the run itself, else the run
// ends there with status 255. The first request is kept.
void request_run_end(void (*ending)());

// The ending another thread asked for; null when none did.
using run_ending_routine = void (*)();
run_ending_routine requested_ending();

// Main calls it when the run ends, for whatever reason: from then on an
// interrupt no longer ends the run, so that what is open is finished; it only
// cuts short a write that cannot go on.
void begin_run_ending();

// Whether begin_run_ending was called.
bool run_ending_begun();

// Main calls it once what was open is finished and every file closed: the
// run is over, and the last resort is put away for good, also one already
// armed (a signal that comes later, a continuation, arms it no more). What
// the process still does on its way out (its exit handlers, a sanitizer's
// leak check, which takes seconds on a loaded machine) is not cut short with
// a line saying that the run did not end.
void retire_last_resort();

}  // namespace textio
