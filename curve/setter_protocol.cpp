/*
 * Writes the exit line, code 99, that closes the menu of each curve setter.
 */
#include "curve/setter_protocol.h"

#include <string>

#include "gral/dialog_new.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace curve {

void write_exit_line() { textio::write(iocom.iuout, "(5(1x,a))", {"EXIT ..........................99"}); }

}  // namespace curve
