#include "curve/setter_protocol.h"

#include <string>

#include "gral/dialog_new.h"
#include "gral/layout.h"
#include "sio_inc.h"

namespace curve {

void write_rule() { textio::write(iocom.iuout, "(5(1x,a))", {std::string(43, '-')}); }

void write_exit_line() { textio::write(iocom.iuout, "(5(1x,a))", {"EXIT ..........................99"}); }

std::int32_t ask_menu_choice()
{
    std::int32_t choice = 99;
    std::int32_t ierr = 0;
    inintegdef(choice, "your choice", 99, ierr);
    return choice;
}

}  // namespace curve
