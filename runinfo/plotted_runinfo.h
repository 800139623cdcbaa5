#pragma once

// The run information block on the page: date and time, user and host (run
// codes 0 and 1), system and processor, the routine chain (with the command
// for codes 0 and 2), lines of at most 60 characters going down from (x, y)
// cm, at half the stored text height. Justification, angle, font and colour
// are those in force; the stored text height is restored afterwards.
void cmplotruninfo2(float x, float y);
