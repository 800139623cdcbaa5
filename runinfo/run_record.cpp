/*
 * Keeps the run record runinfo3com: the routine chain, the run information code, the command and
 * the start facts used by the banners and the plotted block. smaininfo2 is the start call. It puts
 * the main program at level 1, sets the code to 0 through swpinfo in mode 5, and reads the machine
 * texts, start time, processor time and clock count. swpinfo chooses the code by mode, asks for it
 * in the dialogue in some modes, and stores it; scmndinfo stores the command number.
 */
#include "runinfo/run_record.h"

#include <string>

#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/text.h"
#include "gral/write.h"
#include "int_sys/platform.h"
#include "int_sys/system_texts.h"
#include "runinfo_3_inc.h"
#include "sio_inc.h"

namespace {

const routine_identity kSwpinfo("swpinfo", " 1.1", "2021-02-27");

constexpr std::string_view kText = "(1x,a)";
constexpr std::string_view kLabelNumber = "(1x,a,1x,i5)";
constexpr std::string_view kRule = "(1x,43('-'))";

// The valid run information codes; each one selects a set of items in the menu that ask_code
// shows.
constexpr std::int32_t kCodeMin = 0;
constexpr std::int32_t kCodeMax = 3;

void reset_out_of_range(std::int32_t& code)
{
    if (code >= kCodeMin && code <= kCodeMax) return;
    warninghead(kSwpinfo);
    textio::write(iocom.iuout, kText, {"RUN INFO CODE OUT OF RANGE:"});
    textio::write(iocom.iuout, kLabelNumber, {" run info code =", code});
    textio::write(iocom.iuout, kLabelNumber, {" min =", kCodeMin});
    textio::write(iocom.iuout, kLabelNumber, {" max =", kCodeMax});
    // A code out of range is replaced by 0, the default, and the new value is printed before the
    // warning closes.
    code = 0;
    textio::write(iocom.iuout, kLabelNumber, {"==> RESET run info code =", code});
    warningtail00();
}

void ask_code(std::int32_t& code)
{
    const int out = iocom.iuout;
    submenuhead(kSwpinfo);
    textio::write(out, kRule);
    textio::write(out, kText, {"   RUN INFORMATION TO WRITE AND PLOT"});
    textio::write(out, kRule);
    textio::write(out, kLabelNumber, {"run info code current value =", code});
    textio::write(out, kText, {"date+user+host+os+hardw+main+subr+cmnd...0"});
    textio::write(out, kText, {"date+user+host+os+hardw+main+subr     ...1"});
    textio::write(out, kText, {"date          +os+hardw+main+subr+cmnd...2"});
    textio::write(out, kText, {"date          +os+hardw+main+subr     ...3"});
    menutail();
    std::int32_t ierr = 0;
    // The current code is offered as the default, and the answer is kept within 0..3.
    inintegvindef(code, "run info code", code, kCodeMin, kCodeMax, ierr);
}

}  // namespace

void smaininfo2(std::string_view cname, std::string_view cversion, std::string_view cdate)
{
    // irout is the number of routine levels; the main program is level 1, stored at index 0.
    runinfo3com.irout = 1;
    const std::size_t level = static_cast<std::size_t>(runinfo3com.irout - 1);
    assign_text(runinfo3com.routname[level], cname);
    assign_text(runinfo3com.routvers[level], cversion);
    assign_text(runinfo3com.routdate[level], cdate);
    // The command starts at 0 until scmndinfo sets it.
    runinfo3com.icmnd = 0;

    std::int32_t code = 0;
    // Mode 5 sets the code to 0 and prints the heading with INITIALISING RUN INFO; it never asks.
    swpinfo(code, 5);

    username(runinfo3com.usertext);
    hostname(runinfo3com.hosttext);
    osversion(runinfo3com.ostext);
    hardinfo(runinfo3com.hardtext);
    date10_time8(runinfo3com.date0, runinfo3com.time0);

    const auto& machine = sysplatform::platform();
    // The processor time and clock count are read after the system texts, and progtail2 measures
    // its times from these values.
    runinfo3com.cpu0 = machine.processor_time();
    runinfo3com.iclock0 = machine.system_clock().count;
}

void swpinfo(std::int32_t& irunicode, std::int32_t inter)
{
    // The caller's value is used only by modes 0 and 1; the other valid modes replace it.
    std::int32_t code = irunicode;
    switch (inter) {
    case 0:
    case 1:
        reset_out_of_range(code);
        break;
    case 2:
    case 3:
        code = runinfo3com.irunicode;
        break;
    case 4:
    case 5:
        code = 0;
        if (inter == 5) {
            submenuhead(kSwpinfo);
            textio::write(iocom.iuout, kText, {"INITIALISING RUN INFO"});
        }
        break;
    default:
        break;
    }

    // The dialogue runs only in modes 0, 2 and 4; modes 1, 3 and 5 keep the chosen code as it is.
    if (inter == 0 || inter == 2 || inter == 4) ask_code(code);

    // Only modes 0..5 store the code; any other mode leaves both the record and irunicode
    // untouched and warns instead.
    if (inter >= 0 && inter <= 5) {
        runinfo3com.irunicode = code;
        irunicode = code;
    } else {
        warninghead(kSwpinfo);
        textio::write(iocom.iuout, kLabelNumber, {"inter =", inter});
        textio::write(iocom.iuout, kText, {"===> NO ACTION"});
        warningtail00();
    }
}

void scmndinfo(std::int32_t icmnd) { runinfo3com.icmnd = icmnd; }
