#pragma once

#include <cstdint>

#include "plot/plt_lib/setter_protocol.h"

// What the three colour index setters (line, fill and text colour) share:
// the colour rule, the announcement of the default and the menu with the
// list of colours. Each of them differs only by its field, default and texts.

// The colour rule against the colornb of the moment: an index above it
// becomes index modulo colornb+1 (1 instead of 0), a negative one 1, each
// reported in a warning block; 0..colornb pass silently.
bool apply_colour_rule(const attribute_setter<std::int32_t>& setter, std::int32_t& icolor);
// The announcement text followed by the name of the default colour.
void announce_colour(const attribute_setter<std::int32_t>& setter, const std::int32_t& icolor);
// The stored and the new index, the colour list, and the question.
bool ask_colour(const attribute_setter<std::int32_t>& setter, std::int32_t& icolor, std::int32_t inter);
