#pragma once

// Interrupts. An interrupt (SIGINT), a termination request (SIGTERM) or a
// hang-up (SIGHUP) ends the console input: the wait for an answer, or the
// next read, ends the run as the end of the input does, so that main still
// finishes what is open. Long work looks between whole pieces of output
// (end_run_if_interrupted); a read or write that waits on a descriptor
// watches interrupt_descriptor() beside it.
namespace textio {

// Installs the handlers. A signal that was ignored when the program started
// stays ignored (a run under nohup, a background job). Once the run is
// ending, further signals no longer end it: they only cut short a write
// that cannot go on. A console output that is gone (SIGPIPE) and a file-size
// limit (SIGXFSZ) no longer kill the run: the write fails instead.
void end_console_input_on_interrupt();

// Whether an interrupt, a termination request or a hang-up has come. Any
// thread may ask.
bool interrupted();

// How many have come: a wait begun after the n-th is cut short by the next.
unsigned interrupt_count();

// A descriptor that becomes readable at the first interrupt and stays so: a
// wait polls it beside what it waits for. Never read it. -1 until
// end_console_input_on_interrupt has run.
int interrupt_descriptor();

// Ends the run as the end of the console input does once an interrupt has
// come. Long work calls it between whole pieces of output (a curve, a chunk
// of points), never in the middle of a line of a file.
void end_run_if_interrupted();

// Main calls it when the run ends, for whatever reason: from then on an
// interrupt no longer ends the run, so that what is open is finished; it only
// cuts short a write that cannot go on.
void run_is_ending();

// Whether run_is_ending was called.
bool run_is_ending_now();

}  // namespace textio
