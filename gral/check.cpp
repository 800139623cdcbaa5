/*
 * Checks a value against an inclusive interval and, when it falls outside, sets ierr to 1 and
 * writes a framed report on iocom.iuout: a head, the value and the interval, the routine it came
 * from, and a tail. cinvin only reports an integer. crevin2 also resets a float to the bound it
 * passed, and igravity picks a warning or an error frame and which errorstop code follows.
 */
#include "gral/check.h"

#include <string>

#include "gral/headtail.h"
#include "gral/text.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {

const routine_identity kCinvin("cinvin", " 3.1", "11-03-2000");
const routine_identity kCrevin("crevin", " 3.0", "29-11-2001");

// "prefix label =", the label trimmed.
std::string labelled(std::string_view prefix, std::string_view cvar)
{
    return std::string(prefix).append(trimmed(cvar)).append(" =");
}

}  // namespace

void cinvin(std::int32_t iv, std::int32_t ivmin, std::int32_t ivmax, std::string_view croutine,
            std::string_view cvar, std::int32_t& ierr)
{
    ierr = 0;
    // Both bounds are inclusive: with [1, 10], 1 and 10 pass, while 0 or 11 is reported.
    if (iv >= ivmin && iv <= ivmax) return;
    ierr = 1;
    errorhead(kCinvin);
    textio::write(iocom.iuout, "(4(x,a,x,i))", {labelled("", cvar), iv});
    textio::write(iocom.iuout, "(4(x,a,x,i))", {"outside [", ivmin, ",", ivmax, "]"});
    textio::write(iocom.iuout, "(3(x,a))", {"Problem originated in :"});
    textio::write(iocom.iuout, "(3(x,a))", {"subroutine:", trimmed(croutine)});
    errortail01(1);
}

void crevin2(std::string_view cvar, float& rv, float rvmin, float rvmax, std::string_view croutine,
             std::int32_t igravity, std::int32_t& ierr)
{
    ierr = 0;
    // A comparison with a NaN is false: a NaN value is never outside, and a
    // NaN bound leaves its side open.
    if (!(rv < rvmin || rv > rvmax)) return;
    ierr = 1;
    if (igravity == 0) {
        warninghead(kCrevin);
    } else {
        errorhead(kCrevin);
    }
    textio::write(iocom.iuout, "(3(x,a))", {"Problem in subroutine:", trimmed(croutine)});
    textio::write(iocom.iuout, "(4(x,a,x,f))", {labelled("", cvar), rv, "outside [", rvmin, ",", rvmax, "]"});
    if (igravity == 4) {
        errorstop(2);  // ends the run
        return;
    }
    // A value below the interval takes rvmin and any other reported value takes rvmax: with [0,
    // 3], 5 becomes 3 and -2 becomes 0.
    rv = rv < rvmin ? rvmin : rvmax;
    textio::write(iocom.iuout, "(4(x,a,x,f))", {labelled("==> RESET ", cvar), rv});
    switch (igravity) {
    case 0: warningtail00(); break;
    case 1: errortail00(); break;
    case 2:
        errorstop(0);
        errortail00();
        break;
    case 3:
        errorstop(1);
        errortail00();
        break;
    // An unknown gravity is reported, then handled as gravity 3.
    default:
        textio::write(iocom.iuout, "(4(x,a,x,i))", {"unknown  gravity =", igravity});
        textio::write(iocom.iuout, "(4(x,a,x,i))", {"==> RESET gravity =", std::int32_t{3}});
        errorstop(1);
        errortail00();
        break;
    }
}
