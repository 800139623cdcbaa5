#pragma once

#include <string>

#include "curve_param_inc.h"
#include "tests/support/console_fixture.h"

// A console test that starts every case from the records as they stand at
// program start (numbers zero, texts of char 0).
class CurveTest : public ConsoleTest {
protected:
    CurveTest()
    {
        ptblock = ptblock_record{};
        plevblock = plevblock_record{};
        pfixblock = pfixblock_record{};
    }
};

// The pause that ends every report while lpause is set: its line, then the
// closing rule of the block. Each one reads a line of the scripted input.
inline const std::string warning_tail = lines({
    " ===> HIT RETURN TO CONTINUE",
    " //////////////////////////////////////////////////",
});
inline const std::string error_tail = lines({
    " ===> HIT RETURN TO CONTINUE",
    " **************************************************",
});

// The frame of every menu's closing line.
inline const std::string menu_tail = lines({" @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"});

// "your choice" answered with an empty line (99) or with a code.
inline const std::string choice_99 = lines({
    " ..........................................",
    " Enter your choice",
    " or return for default value",
    " Default =           99",
    " New value =            99",
    " ..........................................",
});
inline std::string choice_of(const std::string& code)
{
    return lines({
        " ..........................................",
        " Enter your choice",
        " or return for default value",
        " Default =           99",
        " New value =  " + std::string(12 - code.size(), ' ') + code,
        " ..........................................",
    });
}
