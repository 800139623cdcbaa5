/*
 * Prints the console banners at the start and end of a run from the shared run record runinfo3com,
 * writing through formatted writes to iocom.iuout. progheadqv2 shows the program, the start moment
 * and the machine texts that smaininfo2 stored, then pauses for one line on iuin. progtail2 adds
 * the end moment, the wall-clock time since the stored clock count, the processor time since the
 * stored cpu0 and a closing picture chosen by the last character of the end time. Both expect the
 * run record to be filled first.
 */
#include "runinfo/banners.h"

#include <cstdint>
#include <string>

#include "gral/headtail.h"
#include "gral/pictures.h"
#include "gral/reader.h"
#include "gral/text.h"
#include "gral/write.h"
#include "int_sys/platform.h"
#include "int_sys/system_texts.h"
#include "runinfo_3_inc.h"
#include "sio_inc.h"

namespace {

// Fortran-style formats: a blank and 50 '@' as the outer rule; up to five blank-separated text
// items; a label, a number in 11 columns with 3 decimals, and a unit.
constexpr std::string_view kHeavyRule = "(1x,50('@'))";
constexpr std::string_view kItems = "(5(1x,a))";
constexpr std::string_view kTime = "(1x,a,1x,f11.3,1x,a)";

// Times up to two minutes are shown in seconds, longer ones in minutes.
void write_duration(std::string_view label, float seconds)
{
    // The boundary is inclusive, so exactly 120 s prints as 120.000 seconds and 150 s prints as
    // 2.500 mn.
    if (seconds <= 120.0f) {
        textio::write(iocom.iuout, kTime, {label, seconds, "seconds"});
    } else {
        textio::write(iocom.iuout, kTime, {label, seconds / 60.0f, "mn"});
    }
}

void write_elapsed_time()
{
    const sysplatform::clock_reading now = sysplatform::platform().system_clock();
    // With a rate of zero no time can be derived, so only the message is printed and the modulo
    // line is skipped as well.
    if (now.rate == 0) {
        textio::write(iocom.iuout, kItems, {"@ Could not compute elapsed system clock time"});
        return;
    }
    // A count not beyond the start one has wrapped once; an equal count is
    // taken as one whole period.
    std::int64_t count = now.count;
    // The sum is taken in 64 bits, so adding the wrap to a count near the top of its range does
    // not overflow.
    if (count <= runinfo3com.iclock0) count += now.max;
    // Example: a millisecond clock started at 0 and read at 3599000 gives 3599 s, which
    // write_duration shows as 59.983 mn.
    const float elapsed = static_cast<float>(count - runinfo3com.iclock0) / static_cast<float>(now.rate);
    write_duration("@ ELAPSED TIME =", elapsed);
    // The wrap period in minutes is max counts over 60 times the rate, with the product formed in
    // 64 bits; for a millisecond clock with max 3599999 this is 3599999 / 60000, printed as 60.000
    // mn.
    const float period_minutes = static_cast<float>(now.max) / static_cast<float>(std::int64_t{60} * now.rate);
    textio::write(iocom.iuout, kTime, {"@       modulo  ", period_minutes, "mn"});
}

// The closing picture for the last character of the end time.
void closing_picture(char last)
{
    // Both '4' and '9' draw tetrakis; any other character, such as a trailing blank in a short
    // time, falls through to endfun1.
    switch (last) {
    case '0':
        happyface();
        break;
    case '1':
        sator();
        break;
    case '2':
        carmag33();
        break;
    case '4':
    case '9':
        tetrakis();
        break;
    case '5':
        tetratemple1();
        break;
    case '6':
        tetratemple2();
        break;
    case '7':
        offsetnf();
        break;
    case '8':
        offsetrf();
        break;
    default:  // '3' and anything that is not a digit
        endfun1();
        break;
    }
}

}  // namespace

void progheadqv2()
{
    const int out = iocom.iuout;
    const runinfo3com_record& run = runinfo3com;
    textio::write(out, kHeavyRule);
    textio::write(out, kItems, {"@"});
    textio::write(out, kItems, {"@          MAIN PROGRAM:", trimmed(run.routname[0])});
    textio::write(out, kItems, {"@               Version:", trimmed(run.routvers[0])});
    textio::write(out, kItems, {"@                  Date:", run.routdate[0]});
    textio::write(out, kItems, {"@"});
    textio::write(out, "(1x,'@',49('-'))");
    textio::write(out, kItems, {"@"});
    textio::write(out, kItems, {"@       Starting on", run.date0, "at", run.time0});
    // The user and host lines appear only for run codes 0 and 1, the codes whose menu entries
    // include user and host.
    if (run.irunicode == 0 || run.irunicode == 1) {
        textio::write(out, kItems, {"@      User:", trimmed(run.usertext)});
        textio::write(out, kItems, {"@      Host:", trimmed(run.hosttext)});
    }
    textio::write(out, kItems, {"@    System:", trimmed(run.ostext)});
    textio::write(out, kItems, {"@       CPU:", trimmed(run.hardtext)});
    textio::write(out, kItems, {"@"});
    textio::write(out, "(1x,'@',49('-'))");
    textio::write(out, kItems, {"@"});
    textio::write(out, kItems, {"@      Report of any problem is appreciated"});
    textio::write(out, kItems, {"@"});
    textio::write(out, "(1x,'@',49('-'))");
    textio::write(out, kItems, {"@             HIT RETURN TO CONTINUE"});
    textio::write(out, kHeavyRule);

    // Whatever is typed is ignored; there is nothing to retry at the end of
    // the input.
    std::string answer(1, ' ');
    if (!textio::read_text(iocom.iuin, answer)) stop_at_end_of_input();
}

void progtail2()
{
    const int out = iocom.iuout;
    const runinfo3com_record& run = runinfo3com;
    textio::write(out, kHeavyRule);
    textio::write(out, kItems, {"@ PROGRAM", trimmed(run.routname[0])});
    textio::write(out, kItems, {"@ Version:", trimmed(run.routvers[0])});
    textio::write(out, kItems, {"@ STARTED    ON:", run.date0, "AT", run.time0});
    // These are sized to the ten and eight characters that date10_time8 fills; the last character
    // of the time later picks the picture.
    std::string date(10, ' ');
    std::string time(8, ' ');
    date10_time8(date, time);
    textio::write(out, kItems, {"@ TERMINATED ON:", date, "AT", time});

    write_elapsed_time();
    // The processor time is the current reading minus cpu0, which smaininfo2 stores at the start.
    write_duration("@ CPU TIME     =", sysplatform::platform().processor_time() - run.cpu0);

    textio::write(out, "(1x,1('@'),49('-'))");
    // The picture goes between the dashed rule and the closing '@' rule.
    closing_picture(time.back());
    textio::write(out, kHeavyRule);
}
