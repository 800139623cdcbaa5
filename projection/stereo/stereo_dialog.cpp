/*
 * Writes each given text as its own line on iocom.iuout, one write call per text, in list order.
 */
#include "projection/stereo/stereo_dialog.h"

#include <string>

#include "gral/dialog_new.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace stereo {

void write_lines(std::initializer_list<std::string_view> texts)
{
    for (std::string_view text : texts) textio::write(iocom.iuout, "(5(1x,a))", {text});
}

}  // namespace stereo
