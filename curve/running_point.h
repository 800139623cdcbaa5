#pragma once

#include <cstdint>
#include <string>

// The setters of the running point (ptblock). Each takes its value(s) in and
// out and the mode of the curve setters (curve/setter_protocol.h) last.

// Number of points; corrected into 1..mp in place, with a report.
void scptnp(std::int32_t& npa, std::int32_t inter);
// Initial and final values; stored unchecked.
void scptif(float& ptia, float& ptfa, std::int32_t inter);
// Increment; stored unchecked.
void scptd(float& ptda, std::int32_t inter);
// Name: ptnamea is a fixed-length text; the record keeps its first 5 characters.
void scptnam(std::string& ptnamea, std::int32_t inter);
