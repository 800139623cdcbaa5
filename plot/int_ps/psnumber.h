// The text of a coordinate or width on the plot file, as real2charf1 writes it.
#pragma once

#include <string_view>

namespace psdevice {

// The text of a coordinate or width: 2 decimals, at most 10 characters, as
// real2charf1 writes it. The view lasts until the next call with the same slot.
std::string_view number_text(float value, int slot);

}  // namespace psdevice
