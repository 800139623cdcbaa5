/*
 * Sets up and prints the console's input/output settings kept in the shared record iocom. initsio2
 * overwrites every channel number and flag with fixed starting values, prints its own menu head
 * and a title line, and then calls writesio only when iflag is 0. writesio prints each setting
 * with its label inside a menu frame.
 */
#include "gral/inoutlib.h"

#include "gral/headtail.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {
const routine_identity kInitsio2("initsio2", " 4.0", "2012-04-25");
const routine_identity kWritesio("writesio", " 1.1", "2019-09-20");
}  // namespace

void initsio2(std::int32_t iflag)
{
    // Input and error input share one channel number, as do output and error output, so prompts
    // and reports use the ordinary channels until something changes them.
    iocom.iuin = 5;
    iocom.iuout = 6;
    iocom.iuerrin = 5;
    iocom.iuerrout = 6;
    iocom.lplotopen = false;
    iocom.lcmdopen = false;
    // Of the three output levels, minimum and more start enabled and maximum starts disabled.
    iocom.lwito[0] = true;
    iocom.lwito[1] = true;
    iocom.lwito[2] = false;
    // Pausing starts enabled, so errortail00 and warningtail00 wait for a line until lpause is
    // cleared.
    iocom.lpause = true;
    submenuhead(kInitsio2);
    textio::write(iocom.iuout, "(1x,a)", {"INITIALIZING INPUT/OUTPUT"});
    if (iflag == 0) writesio(iocom.iuout);
}

void writesio(std::int32_t iunit)
{
    constexpr std::string_view unit_line = "(1x,a,1x,i2)";
    constexpr std::string_view flag_line = "(1x,a,1x,l2)";
    // The frame goes to iuout even when iunit names another channel, and so does menutail below.
    submenuhead(kWritesio);
    textio::write(iunit, "(1x,a)", {"INPUT/OUTPUT SET UP:"});
    textio::write(iunit, unit_line, {"standard  input unit        =", iocom.iuin});
    textio::write(iunit, unit_line, {"standard output unit        =", iocom.iuout});
    textio::write(iunit, unit_line, {"error     input unit        =", iocom.iuerrin});
    textio::write(iunit, unit_line, {"error    output unit        =", iocom.iuerrout});
    textio::write(iunit, flag_line, {"minimum output enabled      :", iocom.lwito[0]});
    textio::write(iunit, flag_line, {"more    output enabled      :", iocom.lwito[1]});
    textio::write(iunit, flag_line, {"maximum output enabled      :", iocom.lwito[2]});
    textio::write(iunit, flag_line, {"command file open status    :", iocom.lcmdopen});
    textio::write(iunit, flag_line, {"plot    file open status    :", iocom.lplotopen});
    textio::write(iunit, flag_line, {"pause after warning or error:", iocom.lpause});
    menutail();
}
