#pragma once

// The console banners that frame a run, from the run record.

// The start banner: program, start date and time, user and host (run codes 0
// and 1), system and processor; then waits for one line on iuin. The end of
// the console input there ends the run with status 255.
void progheadqv2();

// The end banner: program, start and end date and time, the elapsed
// wall-clock time with the clock's wrap period, the processor time used and a
// closing picture chosen by the last digit of the end time.
void progtail2();
