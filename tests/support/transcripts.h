#pragma once

#include <string>
#include <string_view>

// The frames and conclusions that every report shares, as the console shows
// them. A routine's own body lines stay literal in its test.
namespace transcript {

// Lines with their newlines.
inline const std::string kDots = " ..........................................\n";
inline const std::string kHitReturn = " ===> HIT RETURN TO CONTINUE\n";
inline const std::string kStarRule = " **************************************************\n";
inline const std::string kSlashRule = " //////////////////////////////////////////////////\n";
inline const std::string kAtRule = " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n";
inline const std::string kMenuTail = kAtRule;

// The tails with the pause set (a line is read between the two lines).
inline const std::string kErrorTail = kHitReturn + kStarRule;
inline const std::string kWarningTail = kHitReturn + kSlashRule;

// The 13 columns of the head show the name as stored: an 11-character name
// after two blanks ("  cinvin     "), a 20-character one cut to 13.
inline std::string error_head(std::string_view name_field13)
{
    const std::string framed_blank = " ***                                            ***\n";
    return kStarRule + kStarRule + framed_blank + " ***          subroutine " + std::string(name_field13) +
           "          ***\n" + framed_blank + " ***                   ERROR                    ***\n" + framed_blank +
           kStarRule + kStarRule;
}

inline std::string warning_head(std::string_view name_field13)
{
    return kSlashRule + " ///          subroutine " + std::string(name_field13) + "          ///\n" +
           " ///                  WARNING                   ///\n" + kSlashRule;
}

// The three head lines of a menu; the middle line as the console shows it.
inline std::string menu_head(std::string_view middle_line)
{
    return kAtRule + std::string(middle_line) + "\n" + " @=================================================\n";
}

// The yes-or-no question of the conclusions, from its question line to the
// echo (answer_text "Yes" or "No "), dots around it.
inline std::string yes_no(std::string_view question, std::string_view default_text, std::string_view answer_text)
{
    return kDots + " " + std::string(question) + " ?\n" + " Enter (0/1)(n/y)(N/Y)\n" +
           " or return for default value or h for help\n" + " Default = " + std::string(default_text) + "\n" +
           " New value =  " + std::string(answer_text) + "\n" + kDots;
}

inline const std::string kSorryFace =
    "   \n"
    "                    &&&&&&&&&&&&            \n"
    "                &&                &&        \n"
    "             &&                      &&     \n"
    "           &&                          &&   \n"
    "          &&                            &&  \n"
    "         &&                              && \n"
    "         &        &&&          &&&        & \n"
    "        &&        &&&          &&&        &&\n"
    "        &&                                &&\n"
    "        &&                                &&\n"
    "        &&                                &&\n"
    "         &          &&&&&&&&&&&&          & \n"
    "         &&      &&&            &&&      && \n"
    "          &&   &&                  &&   &&  \n"
    "           &&                          &&   \n"
    "             &&                      &&     \n"
    "                &&                &&        \n"
    "                    &&&&&&&&&&&&            \n"
    "   \n";

// The hourglass of warningtail0, then the warning tail.
inline const std::string kHourglassTail =
    " @@@@@@@@@@@@@@@@@@@@@@@@\n"
    "   @@@@@@@@@@@@@@@@@@@@  \n"
    "     @@@@@@@@@@@@@@@@    \n"
    "       @@@@@@@@@@@@      \n"
    "         @@@@@@@@        \n"
    "           @@@@          \n"
    " @@@@@@@@@@@@@@@@@@@@@@@@\n"
    " OUTDATED    warningtail0\n"
    " @@@@@@@@@@@@@@@@@@@@@@@@\n"
    "           @@@@          \n"
    "         @@@@@@@@        \n"
    "       @@@@@@@@@@@@      \n"
    "     @@@@@@@@@@@@@@@@    \n"
    "   @@@@@@@@@@@@@@@@@@@@  \n"
    " @@@@@@@@@@@@@@@@@@@@@@@@\n" +
    kWarningTail;

inline const std::string kEndOfInput = " ===> END OF CONSOLE INPUT: STOPPING EXECUTION\n";

}  // namespace transcript
