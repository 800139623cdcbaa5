#pragma once

#include <string>
#include <vector>

#include "gral/layout.h"
#include "plot/device.h"
#include "plot/plt_lib/plot_attributes.h"
#include "plot/recording/recording_device.h"
#include "plotmaps_inc.h"
#include "plotparam_inc.h"
#include "sio_inc.h"
#include "tests/support/console_fixture.h"

// Frame lines that every transcript of the setters holds.
inline const std::string kAtRule = " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@";
inline const std::string kHeadFoot = " @=================================================";
inline const std::string kSlashRule = " //////////////////////////////////////////////////";
inline const std::string kStarRule = " **************************************************";
inline const std::string kHitReturn = " ===> HIT RETURN TO CONTINUE";
inline const std::string kDashes = " -------------------------------------------";
inline const std::string kDots = " ..........................................";
inline const std::string kWarningTail = lines({kHitReturn, kSlashRule});
inline const std::string kErrorTail = lines({kHitReturn, kStarRule});

// The head of a warning block whose name line is given.
inline std::string warning_head(const std::string& name_line)
{
    return lines({kSlashRule, name_line, " ///                  WARNING                   ///", kSlashRule});
}

// The plot attributes as the start-up leaves them (splotattributes with 5,
// its lines taken), no plot open, an empty device log, 10 device units per
// cm so that widths read plainly.
class AttributeTest : public ConsoleTest {
protected:
    AttributeTest()
    {
        plt1blk = plt1blk_record{};
        plt2blk = plt2blk_record{};
        pltcharblk = pltcharblk_record{};
        recording::set_cm_to_device(10.0f);
        splotattributes(5);
        take_output();
        recording::clear_device_log();
    }

    ~AttributeTest() override { recording::clear_device_log(); }

    // A plot open on the recording device (its maps filled), its log emptied.
    static void open_plot()
    {
        iocom.lplotopen = true;
        scm2de();
        recording::clear_device_log();
    }

    // The calls that carry an attribute to the device, one line each: the
    // operation and its value (width in device units, height in cm, font).
    static std::vector<std::string> sent()
    {
        std::vector<std::string> calls;
        for (const recording::device_call& call : recording::device_log()) {
            const std::string name = recording::operation_name(call.op);
            const bool font = call.op == recording::operation::intstextfont;
            const std::vector<textio::value> values = font ? std::vector<textio::value>{name, call.number}
                                                           : std::vector<textio::value>{name, call.value};
            calls.push_back(textio::lay_out(font ? "(a,1x,i3)" : "(a,1x,f9.5)", values).at(0));
        }
        return calls;
    }
};
