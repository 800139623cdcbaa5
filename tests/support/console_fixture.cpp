#include "tests/support/console_fixture.h"

#include "gral/channels.h"
#include "gral/console.h"
#include "sio_inc.h"

ConsoleTest::ConsoleTest()
{
    textio::bind_console(in_, out_);
    iocom = iocom_record{};
    iocom.iuin = 5;
    iocom.iuout = 6;
    iocom.iuerrin = 5;
    iocom.iuerrout = 6;
    iocom.lpause = true;
    iocom.lwito[0] = true;
    iocom.lwito[1] = true;
    iocom.lwito[2] = false;
}

ConsoleTest::~ConsoleTest()
{
    textio::close_all();
    // The console must not keep this test's streams, which go with it: the
    // next binding hands what is gathered to the stream bound before.
    static std::istringstream no_input;
    static std::ostringstream no_output;
    textio::bind_console(no_input, no_output);
}

void ConsoleTest::feed(const std::string& lines)
{
    in_.clear();
    in_.str(lines);
    textio::bind_console(in_, out_);
}

std::string ConsoleTest::output() const
{
    textio::flush_console();
    return out_.str();
}

std::string ConsoleTest::take_output()
{
    textio::flush_console();
    std::string text = out_.str();
    out_.str({});
    return text;
}

std::string lines(std::initializer_list<std::string> text)
{
    std::string joined;
    for (const auto& line : text) {
        joined += line;
        joined += '\n';
    }
    return joined;
}
