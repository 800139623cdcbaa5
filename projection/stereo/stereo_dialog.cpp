#include "projection/stereo/stereo_dialog.h"

#include <string>

#include "gral/dialog_new.h"
#include "gral/layout.h"
#include "sio_inc.h"

namespace stereo {

void write_lines(std::initializer_list<std::string_view> texts)
{
    for (std::string_view text : texts) textio::write(iocom.iuout, "(5(1x,a))", {text});
}

void write_rule() { textio::write(iocom.iuout, "(5(1x,a))", {std::string(43, '-')}); }

std::int32_t ask_choice()
{
    std::int32_t choice = 99;
    std::int32_t ierr = 0;
    inintegdef(choice, "your choice", 99, ierr);
    return choice;
}

}  // namespace stereo
