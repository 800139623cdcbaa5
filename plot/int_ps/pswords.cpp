// The operator words of each PostScript type, and those of the type being written.
#include "plot/int_ps/pswords.h"

#include <cstdint>

#include "psparam_inc.h"

namespace psdevice {
namespace {

constexpr type_words kWords[3] = {
    {"np", "M", "L", "sk", "cp gs", "setrgbcolor fill gr", "stg fill gr", "cp", "slw"},
    {"newpath", "moveto", "lineto", "stroke", "closepath gsave", "setrgbcolor fill grestore",
     "setgray fill grestore", "closepath", "setlinewidth"},
    {"", "m", "l", "S", "", "", "", "", "w"},
};

}  // namespace

const type_words& words()
{
    // The opening lets only 1 to 3 through; anything else writes as type 2.
    const std::int32_t type = psparams.pstype;
    return kWords[(type >= 1 && type <= 3) ? type - 1 : 1];
}

}  // namespace psdevice
