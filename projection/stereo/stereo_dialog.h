#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

// Lines and questions that the stereonet settings dialogues share.
namespace stereo {

// Text lines, each text after one blank: the layout "(5(1x,a))".
void write_lines(std::initializer_list<std::string_view> texts);
// A mode that opens a dialogue: every even value, negative ones included.
inline bool is_even(std::int32_t inter) { return inter % 2 == 0; }

}  // namespace stereo
