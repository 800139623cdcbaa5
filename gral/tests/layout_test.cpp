#include "gral/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using textio::value;

struct layout_case {
    const char* layout;
    std::vector<value> values;
    std::vector<std::string> expected;  // the lines written
    const char* why;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// clang-format off
const std::vector<layout_case> kCases = {
    // Blank columns, texts and repeated texts.
    {"(1x,50('@'))", {}, {" @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"}, "n('c') repeats the character"},
    {"(1x,1('@'),49('='))", {}, {" @================================================="}, "menu head rule"},
    {"(1x,'***',19x,a6,19x,'***')", {" "}, {" ***                                            ***"}, "framed blank line, 51 wide"},
    {"(1x,'***',10x,'subroutine ',a13,10x,'***')", {"initsio2   "},
     {" ***          subroutine   initsio2             ***"}, "11-character name after two blanks"},
    {"(1x,'///',10x,'subroutine ',a13,10x,'///')", {"plot attribute setter"},
     {" ///          subroutine plot attribut          ///"}, "longer name cut to 13"},
    {"(x,'it''s')", {}, {" it's"}, "doubled apostrophe inside a text"},
    {"( 1 x , ' a b ' )", {}, {"  a b "}, "blanks ignored outside texts, kept inside"},
    // Text fields.
    {"(1x,a)", {"Enter"}, {" Enter"}, "A writes the text at its full length"},
    {"(a5)", {"ab"}, {"   ab"}, "Aw: a shorter text is preceded by blanks"},
    {"(a2)", {"abcd"}, {"ab"}, "Aw: a longer text gives its first w characters"},
    {"(1x,a33,1x,a5,1x,a10)", {"@ subroutine initsio2             ", "v4.0", "2012-04-25"},
     {" @ subroutine initsio2              v4.0 2012-04-25"}, "menu head line"},
    // Integer fields.
    {"(1x,a,1x,i12)", {"Default =", 99}, {" Default =           99"}, "I12"},
    {"(i)", {-42}, {"         -42"}, "I alone is I12"},
    {"(i3)", {-99}, {"-99"}, "minus sign fits exactly"},
    {"(i2)", {-99}, {"**"}, "does not fit: asterisks"},
    {"(1x,a,1x,i2)", {"standard  input unit        =", 5}, {" standard  input unit        =  5"}, "settings line"},
    {"(1x,a,1x,i2)", {"x =", 100}, {" x = **"}, "channel beyond two columns"},
    {"(i11)", {std::numeric_limits<std::int32_t>::min()}, {"-2147483648"}, "most negative integer"},
    {"(1x,a9,i1,a1,i4a1)", {"inside  [", 1, ",", 1000, "]"}, {" inside  [1,1000]"}, "descriptor after a width without comma"},
    {"(1x,a9,i 2,a1,i 2a1)", {"inside  [", -5, ",", 5, "]"}, {" inside  [-5, 5]"}, "one-digit width after a blank"},
    // Hexadecimal and logical fields.
    {"(z10)", {-1}, {"  FFFFFFFF"}, "Z writes the bits"},
    {"(z4)", {255}, {"  FF"}, "Z right-aligned"},
    {"(z2)", {4096}, {"**"}, "Z too narrow"},
    {"(1x,a,1x,l2)", {"pause after warning or error:", true}, {" pause after warning or error:  T"}, "L2"},
    {"(l1)", {false}, {"F"}, "L1"},
    // Fixed fields.
    {"(f6.3)", {1.0f}, {" 1.000"}, "zero decimals filled"},
    {"(f4.2)", {1.5f}, {"1.50"}, "exact width"},
    {"(f4.3)", {0.5f}, {".500"}, "no room for the zero before the point"},
    {"(f5.3)", {0.5f}, {"0.500"}, "room for the zero"},
    {"(f5.3)", {-0.5f}, {"-.500"}, "negative, no room for the zero"},
    {"(f5.2)", {9.996f}, {"10.00"}, "rounding carries into a new digit"},
    {"(f4.1)", {99.96f}, {"****"}, "rounding overflows the field"},
    {"(f10.0)", {12345678.0f}, {" 12345678."}, "no decimals: the point stays"},
    {"(f4.0)", {0.4f}, {"  0."}, "rounds to zero"},
    {"(f5.2)", {0.125f}, {" 0.12"}, "exact tie rounds to even"},
    {"(f5.2)", {0.375f}, {" 0.38"}, "exact tie rounds to even, upward"},
    {"(f5.2)", {-0.001f}, {"-0.00"}, "a negative value keeps its sign"},
    {"(f)", {1.0f}, {"       1.000000"}, "F alone is F15.6"},
    {"(f15.6)", {1.0e20f}, {"***************"}, "too large"},
    {"(f9.2)", {0.1f}, {"     0.10"}, "the float nearest 0.1"},
    {"(f12.9)", {0.1f}, {" 0.100000001"}, "digits of the float itself, correctly rounded"},
    {"(f10.1)", {16777217.0f}, {"16777216.0"}, "the float, not the literal"},
    {"(1x,a,1x,f30.5)", {"Cannot write real =", 1.0e10f}, {" Cannot write real =              10000000000.00000"}, "F30.5"},
    // Exponent fields.
    {"(e9.2)", {1234.5f}, {" 0.12E+04"}, "E9.2"},
    {"(e8.2)", {1234.5f}, {"0.12E+04"}, "exact width"},
    {"(e8.2)", {-1234.5f}, {"********"}, "the zero before the point is never dropped"},
    {"(e9.2)", {-1234.5f}, {"-0.12E+04"}, "negative"},
    {"(e12.3)", {0.0f}, {"   0.000E+00"}, "zero"},
    {"(e12.5)", {1.0e-6f}, {" 0.10000E-05"}, "negative exponent"},
    {"(e9.2)", {0.0995f}, {" 0.10E+00"}, "rounding up moves the exponent"},
    {"(e10.3)", {3.4028235e38f}, {" 0.340E+39"}, "largest float"},
    {"(e10.3)", {1.0e-45f}, {" 0.140E-44"}, "smallest subnormal"},
    // General fields: fixed form for 0.1 <= |x| < 10^d on the value before rounding.
    {"(1x,a,1x,g12.6)", {"New value = ", 0.5f}, {" New value =  0.500000    "}, "below 1: d decimals"},
    {"(g12.6)", {99.0f}, {" 99.0000    "}, "two integer digits"},
    {"(g12.6)", {123456.7f}, {" 123457.    "}, "six integer digits: no decimals"},
    {"(g12.6)", {999999.9f}, {"1000000.    "}, "below 10^d before rounding: fixed form, though it rounds to 10^d"},
    {"(g10.3)", {999.9f}, {" 1000.    "}, "decided before rounding: fixed form though it rounds to 1000"},
    {"(g12.6)", {0.0f}, {"0.000000E+00"}, "zero takes the exponent form"},
    {"(g12.6)", {0.05f}, {"0.500000E-01"}, "below 0.1"},
    {"(g12.6)", {0.1f}, {"0.100000    "}, "the float nearest 0.1 is above 0.1"},
    {"(g12.6)", {-2.5f}, {"-2.50000    "}, "negative"},
    {"(g20.1)", {12345.0f}, {"             0.1E+05"}, "G20.1 above 10"},
    {"(g20.1)", {5.0f}, {"              5.    "}, "G20.1 in fixed form"},
    // Values that are not finite.
    {"(f10.3)", {kInf}, {"  Infinity"}, "infinity"},
    {"(f10.3)", {-kInf}, {" -Infinity"}, "minus infinity"},
    {"(f4.3)", {-kInf}, {"-Inf"}, "short infinity"},
    {"(f10.3)", {kNaN}, {"       NaN"}, "not-a-number"},
    {"(f2.0)", {kNaN}, {"**"}, "no room for NaN"},
    {"(e12.5)", {kNaN}, {"         NaN"}, "NaN in an exponent field"},
    {"(g12.6)", {kInf}, {"    Infinity"}, "infinity in a general field"},
    // Stopping and reversion.
    {"(5(1x,a))", {"Enter", "the value"}, {" Enter the value"}, "stops before the first field without a value"},
    {"(3(1x,a,1x,i4))", {"a", 1, "b"}, {" a    1 b"}, "blank columns before a missing value are not written"},
    {"(a,5x)", {"hi"}, {"hi"}, "trailing blank columns are not written"},
    {"(1x,a,' end')", {"x"}, {" x end"}, "texts after the last value are written"},
    {"(1x,'no values ',i3)", {}, {" no values "}, "without values: up to the first value field"},
    {"(1x,a,3(1x,f5.1))", {"x", 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, {" x   1.0   2.0   3.0", "   4.0   5.0"},
     "reversion to the last opening group"},
    {"(1x,i3,a)", {1, "x", 2, "y"}, {"   1x", "   2y"}, "reversion to the whole layout"},
    {"(4(x,a,x,i))", {"nb =", 7, "outside [", 1, ",", 9, "]"},
     {" nb =            7 outside [            1 ,            9 ]"}, "widthless I in groups"},
    {"(2(1x,a),2i3)", {"a", "b", 1, 2}, {" a b  1  2"}, "repeat count on a single field"},
};
// clang-format on

TEST(LayoutEngine, WritesEveryCaseOfTheTable)
{
    for (const auto& c : kCases) {
        EXPECT_EQ(textio::lay_out(c.layout, c.values), c.expected) << c.layout << ": " << c.why;
    }
}

TEST(LayoutEngine, RefusesInvalidLayouts)
{
    for (const char* layout : {"(f11)", "(1x,a", "1x,a)", "(q5)", "(e9)", "(i5.2)", "(f.2)", "(3'ab')", "(l)", "(a0)"}) {
        EXPECT_THROW(textio::lay_out(layout, std::vector<value>{1.0f}), std::invalid_argument) << layout;
    }
}

TEST(LayoutEngine, RefusesAValueOfTheWrongKind)
{
    EXPECT_THROW(textio::lay_out("(i5)", std::vector<value>{1.0f}), std::invalid_argument);
    EXPECT_THROW(textio::lay_out("(f5.1)", std::vector<value>{1}), std::invalid_argument);
    EXPECT_THROW(textio::lay_out("(1x,'text only')", std::vector<value>{1}), std::invalid_argument);
}

TEST(LayoutEngine, WritesIntoAFixedLengthText)
{
    struct text_case {
        std::size_t length;
        const char* layout;
        std::vector<value> values;
        std::string expected;
    };
    const std::vector<text_case> cases = {
        {10, "(f4.2)", {1.5f}, "1.50      "},   // the field first, then blanks
        {3, "(i7)", {42}, "   "},               // a longer line is cut
        {8, "('(f',i2,'.',i2,')')", {12, 10}, "(f12.10)"},
        {8, "('(i',i1,')')", {7}, "(i7)    "},  // a layout built as text at run time
    };
    for (const auto& c : cases) {
        std::string text(c.length, '#');
        switch (c.values.size()) {
        case 1: textio::write_text(text, c.layout, {c.values[0]}); break;
        case 2: textio::write_text(text, c.layout, {c.values[0], c.values[1]}); break;
        }
        EXPECT_EQ(text, c.expected) << c.layout;
    }
    // A run-time layout is then used as a layout.
    std::string format(8, ' ');
    textio::write_text(format, "('(f',i1,'.',i1,')')", {6, 2});
    EXPECT_EQ(textio::lay_out(format, std::vector<value>{3.14159f}), std::vector<std::string>{"  3.14"});
}

}  // namespace
