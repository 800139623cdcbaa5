/*
 * Tests the fixed-length text helpers: textlen's 1-based first and last non-blank positions,
 * trimmed, integlen's character count and blank padding. Each table row gives a text or number
 * with the expected results. The -9 start values make a position that was never written visible.
 * Tabs count as non-blank throughout, since only ' ' is a blank.
 */
#include "gral/text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(Textlen, FindsTheFirstAndLastNonBlankPositions)
{
    struct row {
        std::string text;
        std::int32_t first, last;
    };
    // A tab is not a blank, so "\t" gives 1,1 and " \t " gives 2,2; "    " stops at 4,4 and ""
    // gives 1,0.
    for (const row& r : {row{"  ab  ", 3, 4}, row{"x", 1, 1}, row{"    ", 4, 4}, row{"", 1, 0}, row{"\t", 1, 1},
                         row{" \t ", 2, 2}, row{"a  b", 1, 4}}) {
        std::int32_t first = -9, last = -9;
        textlen(first, last, r.text);
        EXPECT_EQ(first, r.first) << '"' << r.text << '"';
        EXPECT_EQ(last, r.last) << '"' << r.text << '"';
    }
}

TEST(Textlen, TrimmedTextOfAnAllBlankFieldIsOneBlank)
{
    // An all-blank text has equal first and last positions, so one blank remains; only the empty
    // text trims to nothing.
    EXPECT_EQ(trimmed("    "), " ");
    EXPECT_EQ(trimmed(""), "");
    EXPECT_EQ(trimmed("  your choice  "), "your choice");
}

TEST(Integlen, CountsDigitsAndTheMinusSign)
{
    const std::pair<std::int32_t, std::int32_t> rows[] = {
        {0, 1},         {7, 1},       {-7, 2},        {10, 2},          {999999, 6},
        {1000000, 7},   {-1000000, 8}, {2147483647, 10}, {std::numeric_limits<std::int32_t>::min(), 11},
    };
    for (const auto& [value, count] : rows) {
        std::int32_t nchar = 0;
        integlen(nchar, value);
        EXPECT_EQ(nchar, count) << value;
    }
}

TEST(FixedLengthTexts, AreCutOrBlankPadded)
{
    EXPECT_EQ(blank_padded("abc", 5), "abc  ");
    EXPECT_EQ(blank_padded("abcdef", 3), "abc");
    // The field's four characters set the length, not its content.
    std::string field(4, '#');
    assign_text(field, "xy");
    EXPECT_EQ(field, "xy  ");
}

}  // namespace
