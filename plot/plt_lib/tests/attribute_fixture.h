#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gral/layout.h"
#include "plot/device.h"
#include "plot/plt_lib/plot_attributes.h"
#include "plot/recording/recording_device.h"
#include "plotmaps_inc.h"
#include "plotparam_inc.h"
#include "sio_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

using transcript::error_head;
using transcript::kDots;
using transcript::kErrorTail;
using transcript::kMenuTail;
using transcript::kWarningTail;
using transcript::menu_head;
using transcript::warning_head;

// The rule of 43 '-' that the attribute menus draw, as one line of lines().
inline const std::string kDashes = " -------------------------------------------";

// A prompt with its rows of dots around the given lines.
inline std::string prompt(std::initializer_list<std::string> body) { return kDots + lines(body) + kDots; }

// The "your choice" question of the menus that leave with 99, answered.
inline std::string choice_prompt(const std::string& echo)
{
    return prompt({" Enter your choice", " or return for default value", " Default =           99",
                   " New value = " + echo});
}

// Modes 6 and 7 of a setter with no plot open.
inline std::string closed_plot_warning(std::string_view name13)
{
    return warning_head(name13) +
           lines({" TRYING TO PROPAGATE PLOT ATTRIBUTE", "  WITH CLOSED PLOT FILE", " ===> NO ACTION"}) + kWarningTail;
}

// A mode outside 0..7; inter_field is the mode as its 6 columns show it.
inline std::string refused_mode(std::string_view name13, const std::string& inter_field)
{
    return warning_head(name13) + lines({" inter =" + inter_field, " Accepted range = [0,7]", " ===> NO ACTION"}) +
           kWarningTail;
}

// One call of an attribute setter: the mode, the value handed in, whether a
// plot is open and the lines typed; then the transcript, the value handed
// back, the field afterwards and the attribute calls that reached the device.
template <class Value>
struct setter_case {
    const char* reason;
    std::int32_t inter;
    Value given;
    bool plot_open;
    std::string input;
    std::string output;
    Value returned;
    Value stored;
    std::vector<std::string> sent = {};
};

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

    // Runs each case with the field set to stored_before and compares all
    // that the call did.
    template <class Value, class Cases>
    void check_cases(void (*setter)(Value&, std::int32_t), Value plt2blk_record::*field, Value stored_before,
                     const Cases& cases)
    {
        for (const setter_case<Value>& c : cases) {
            SCOPED_TRACE(c.reason);
            iocom.lplotopen = false;
            if (c.plot_open) open_plot();
            plt2blk.*field = stored_before;
            feed(c.input);
            Value value = c.given;
            EXPECT_EQ(ending_of([&] { setter(value, c.inter); }), std::nullopt);
            EXPECT_EQ(take_output(), c.output);
            EXPECT_EQ(value, c.returned);
            EXPECT_EQ(plt2blk.*field, c.stored);
            EXPECT_EQ(sent(), c.sent);
            recording::clear_device_log();
        }
    }
};
