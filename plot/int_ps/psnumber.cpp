// The text of a coordinate or width on the plot file, as real2charf1 writes it.
#include "plot/int_ps/psnumber.h"

#include <cstdint>
#include <string>

#include "gral/conversion.h"

namespace psdevice {

std::string_view number_text(float value, int slot)
{
    static std::string texts[2] = {std::string(10, ' '), std::string(10, ' ')};
    std::string& text = texts[slot];
    std::int32_t nchar = 0;
    real2charf1(text, nchar, 2, 10, value);
    return std::string_view(text).substr(0, static_cast<std::size_t>(nchar));
}

}  // namespace psdevice
