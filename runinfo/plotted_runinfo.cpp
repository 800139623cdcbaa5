/*
 * Plots the run information block on the open plot from the run record runinfo3com. cmplotruninfo2
 * halves the stored text height for the block and restores it at the end. It feeds each line to a
 * block_writer, which keeps a 60-character buffer and the current position and steps down 1.5 text
 * heights per plotted line. The routine chain is built segment by segment with append, which
 * starts a new line when a segment no longer fits. Levels beyond the record and a level below 1
 * are reported on the console under a warning or an error heading.
 */
#include "runinfo/plotted_runinfo.h"

#include <string>
#include <string_view>

#include "gral/headtail.h"
#include "gral/layout.h"
#include "gral/text.h"
#include "gral/write.h"
#include "int_sys/system_texts.h"
#include "plot/plt_lib/plottext.h"
#include "plot/plt_lib/text_setters.h"
#include "runinfo_3_inc.h"
#include "sio_inc.h"

namespace {

// The name, version and date shown in the headings of this routine's warning and error reports.
const routine_identity kCmplotruninfo2("cmplotrunin", " 2.5", "2021-02-28");

constexpr std::size_t kLineLength = 60;

// The lines of the block, plotted from the top down.
class block_writer {
public:
    block_writer(float x, float y, float step) : x_(x), y_(y), step_(step) {}

    // Plots the buffer (all 60 characters) and steps down.
    void plot_and_step()
    {
        plot();
        y_ -= step_;
    }

    // Draws at the current position without moving down; the block's last line is drawn this way.
    void plot() const { cmtext2(x_, y_, buffer_); }

    void set(std::string_view text) { assign_text(buffer_, text); }

    // Appends a segment to the trimmed buffer when both fit in 60
    // characters; otherwise plots the buffer and starts the next line with
    // the segment alone.
    void append(std::string_view segment)
    {
        // Example: a 47-character chain plus " Command = 10" (13 characters) makes exactly 60 and
        // stays on one line. " Command = 200" would make 61, so the chain is plotted and the next
        // line holds " Command = 200" with its leading blank.
        const std::string_view kept = trimmed(buffer_);
        if (kept.size() + segment.size() <= kLineLength) {
            set(std::string(kept).append(segment));
        } else {
            plot_and_step();
            set(segment);
        }
    }

private:
    float x_;
    float y_;
    float step_;
    std::string buffer_ = std::string(kLineLength, ' ');
};

// The segment for one level, index 0 being the main program: the trimmed name, an underscore and
// the trimmed version, such as quarnelplot_12.1.
std::string chain_segment(std::size_t level)
{
    return std::string(trimmed(runinfo3com.routname[level])) + "_" +
           std::string(trimmed(runinfo3com.routvers[level]));
}

void report_levels_beyond_record()
{
    warninghead(kCmplotruninfo2);
    // The level printed counts subroutines only, so irout 4 prints 3.
    textio::write(iocom.iuout, "(1x,a,1x,i4)", {"Current subroutine level     =", runinfo3com.irout - 1});
    textio::write(iocom.iuout, "(1x,a,1x,i4)", {"Information only up to level =", 2});
    warningtail00();
}

void report_no_program()
{
    errorhead(kCmplotruninfo2);
    textio::write(iocom.iuout, "(1x,a,1x,i4)", {"Current routine level =", runinfo3com.irout});
    textio::write(iocom.iuout, "(1x,a,1x,i4)", {"Can store up to level =", nrunlevels});
    textio::write(iocom.iuout, "(1x,a)", {"=> No program information"});
    errortail00();
}

}  // namespace

void cmplotruninfo2(float x, float y)
{
    float stored_height = 0.0f;
    // Mode 3 only reads the stored height into stored_height; no height reaches the device from
    // this call.
    stextsize(stored_height, 3);
    // height is passed by reference, so the step below uses the value the setter left, not the
    // half asked for: with 0.5 stored, the lines are 0.25 high and 0.375 apart.
    float height = 0.5f * stored_height;
    stextsize(height, 1);  // a height it refuses comes back corrected
    block_writer block(x, y, 1.5f * height);

    const std::int32_t code = runinfo3com.irunicode;

    std::string date(10, ' ');
    std::string time(8, ' ');
    date10_time8(date, time);
    block.set("Run on " + date + " at " + time);
    block.plot_and_step();

    if (code == 0 || code == 1) {
        block.set("by " + std::string(trimmed(runinfo3com.usertext)) + " on " +
                  std::string(trimmed(runinfo3com.hosttext)));
        block.plot_and_step();
    }

    block.set("System : " + std::string(trimmed(runinfo3com.ostext)) + " " +
              std::string(trimmed(runinfo3com.hardtext)));
    block.plot_and_step();

    const std::int32_t level = runinfo3com.irout;
    if (level >= 1) {
        block.set(chain_segment(0));
        // With nrunlevels levels or fewer, every level is listed. Above that, the loop stops at
        // index 1 and the last stored level is appended with " -> x". With three stored levels and
        // irout 4 the chain reads name1_v1 -> name2_v2 -> name3_v3 -> x.
        const std::int32_t last_listed = level <= nrunlevels ? level : 2;
        for (std::int32_t k = 2; k <= last_listed; ++k) {
            block.append(" -> " + chain_segment(static_cast<std::size_t>(k - 1)));
        }
        if (level > nrunlevels) {
            block.append(" -> " + chain_segment(nrunlevels - 1) + " -> x");
            report_levels_beyond_record();
        }
        // The command appears only for codes 0 and 2. It is formatted in i4, so -999 fits and
        // 10000 shows as ****.
        if (code == 0 || code == 2) {
            std::string command(4, ' ');
            textio::write_text(command, "(i4)", {runinfo3com.icmnd});
            block.append(" Command = " + std::string(trimmed(command)));
        }
    } else {
        // Below level 1 there is no program to name, so the chain line becomes an error line; it
        // still follows the date, user and host, and system lines.
        report_no_program();
        block.set("*** program information ERROR : routine level < 1 ***");
    }
    // append leaves its last line in the buffer, so that line is plotted here without stepping.
    block.plot();

    // Restores the height read at entry; with mode 1 this is the second height sent to the device.
    stextsize(stored_height, 1);
}
