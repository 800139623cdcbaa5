#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "curve_param_inc.h"
#include "gral/text.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

// A console test that starts every case from the records as they stand at
// program start (numbers zero, texts blank).
class CurveTest : public ConsoleTest {
protected:
    CurveTest()
    {
        ptblock = ptblock_record{};
        plevblock = plevblock_record{};
        pfixblock = pfixblock_record{};
    }

    // Feeds one empty line for every pause of an expected transcript: with
    // input_used_up() afterwards, each pause shown has read exactly one line.
    void feed_pauses_of(const std::string& transcript)
    {
        std::string answers;
        for (std::size_t at = transcript.find(transcript::kHitReturn); at != std::string::npos;
             at = transcript.find(transcript::kHitReturn, at + 1))
            answers += '\n';
        feed(answers);
    }

    bool input_used_up() { return in_.peek() == std::char_traits<char>::eof(); }
};

// The report heads of a routine with an 11-character name.
inline std::string warning_head_of(std::string_view name)
{
    return transcript::warning_head("  " + blank_padded(name, 11));
}
inline std::string error_head_of(std::string_view name) { return transcript::error_head("  " + blank_padded(name, 11)); }

// A prompt offering a default, from its first dotted line to its last; the
// default and echo lines as the prompt writes them after "Default = " and
// "New value = ".
inline std::string prompt_of(std::string_view question, std::string_view default_line, std::string_view echo_line)
{
    return lines({
        " ..........................................",
        " Enter " + std::string(question),
        " or return for default value",
        " Default = " + std::string(default_line),
        " New value = " + std::string(echo_line),
        " ..........................................",
    });
}

// "your choice" of a menu answered with a code, or with an empty line (99).
inline std::string choice_of(const std::string& code)
{
    return prompt_of("your choice", "          99", std::string(13 - code.size(), ' ') + code);
}
inline const std::string choice_99 = choice_of("99");

// The closing lines of every curve menu: a rule, the exit code, the tail.
inline const std::string menu_exit = lines({
    " -------------------------------------------",
    " EXIT ..........................99",
}) + transcript::kMenuTail;

// The curves menu of scall with the lines of its three sections below their
// fixed first lines.
inline std::string curves_menu_of(const std::string& fixed_lines, const std::string& level_lines,
                                  const std::string& point_lines)
{
    return transcript::menu_head(" @ subroutine scall                 v7.1 2015-11-16") + lines({
        " -------------------------------------------",
        "            CURVES PARAMETERS",
        " -------------------------------------------",
        "          1 - FIXED PARAMETERS",
        " max nb of fixed params ..........      4",
    }) + fixed_lines + lines({
        " -------------------------------------------",
        "          2 - LEVEL PARAMETERS",
    }) + level_lines + lines({
        " -------------------------------------------",
        "          3 - RUNNING POINT PARAMETERS",
        " max nb of points ................   1000",
    }) + point_lines + menu_exit;
}
