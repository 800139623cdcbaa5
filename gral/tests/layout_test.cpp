/*
 * Checks textio::lay_out, which reads a Fortran-style layout of edit descriptors and turns a list
 * of values into the lines written. It also checks textio::write_text, which writes the same way
 * into a text of fixed length. kCases gives the rules one descriptor at a time, with the edge
 * cases of rounding, overflow and values that are not finite. kSystemLayouts gives every layout
 * the system writes with, each with a plausible line. Values are built from texts, 32-bit
 * integers, floats and bools. A value of the wrong kind for its descriptor throws
 * std::invalid_argument, as does a layout that does not parse.
 */
#include "gral/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using textio::value;

struct layout_case {
    // Blanks outside texts are ignored, so 'i 2' is I2 and "( 1 x , ' a b ' )" writes '  a b '. A
    // doubled apostrophe inside a text writes one apostrophe, and a descriptor may follow a width
    // with no comma, as in 'i4a1'.
    const char* layout;
    // Taken in order. Writing stops before the first field with no value left, and trailing blank
    // columns are not written, but texts after the last value are. Values left over start the
    // layout again on a new line, from the last opening group: (1x,a,3(1x,f5.1)) with five floats
    // writes three, then '   4.0   5.0'.
    std::vector<value> values;
    // One string per line. A slash ends a line, so (a/a) with only x still gives x and an empty
    // line, and 2/ leaves an empty line between two others.
    std::vector<std::string> expected;  // the lines written
    const char* why;
};

// Values that are not finite are written as words, right-aligned: f10.3 gives '       NaN' and '
// Infinity', f4.3 of minus infinity cuts it to '-Inf', and f2.0 of NaN, with no room, gives '**'.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// clang-format off
const std::vector<layout_case> kCases = {
    // Blank columns, texts and repeated texts.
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
    {"(i)", {-42}, {"         -42"}, "I alone is I12"},
    {"(i3)", {-99}, {"-99"}, "minus sign fits exactly"},
    {"(i2)", {-99}, {"**"}, "does not fit: asterisks"},
    {"(1x,a,1x,i2)", {"x =", 100}, {" x = **"}, "channel beyond two columns"},
    {"(i11)", {std::numeric_limits<std::int32_t>::min()}, {"-2147483648"}, "most negative integer"},
    {"(1x,a9,i1,a1,i4a1)", {"inside  [", 1, ",", 1000, "]"}, {" inside  [1,1000]"}, "descriptor after a width without comma"},
    {"(1x,a9,i 2,a1,i 2a1)", {"inside  [", -5, ",", 5, "]"}, {" inside  [-5, 5]"}, "one-digit width after a blank"},
    // Hexadecimal and logical fields.
    {"(z10)", {-1}, {"  FFFFFFFF"}, "Z writes the bits"},
    {"(z4)", {255}, {"  FF"}, "Z right-aligned"},
    {"(z2)", {4096}, {"**"}, "Z too narrow"},
    {"(l1)", {false}, {"F"}, "L1"},
    // Fixed fields.
    {"(f6.3)", {1.0f}, {" 1.000"}, "zero decimals filled"},
    {"(f4.3)", {0.5f}, {".500"}, "no room for the zero before the point"},
    {"(f5.3)", {0.5f}, {"0.500"}, "room for the zero"},
    {"(f5.3)", {-0.5f}, {"-.500"}, "negative, no room for the zero"},
    {"(f4.1)", {99.96f}, {"****"}, "rounding overflows the field"},
    {"(f4.0)", {0.4f}, {"  0."}, "rounds to zero"},
    {"(f1.0)", {0.4f}, {"*"}, "no decimals: the zero before the point is needed"},
    {"(f5.2)", {0.125f}, {" 0.12"}, "exact tie rounds to even"},
    {"(f5.2)", {0.375f}, {" 0.38"}, "exact tie rounds to even, upward"},
    {"(f5.2)", {-0.001f}, {"-0.00"}, "a negative value keeps its sign"},
    {"(f)", {1.0f}, {"       1.000000"}, "F alone is F15.6"},
    {"(f15.6)", {1.0e20f}, {"***************"}, "too large"},
    {"(f9.2)", {0.1f}, {"     0.10"}, "the float nearest 0.1"},
    {"(f12.9)", {0.1f}, {" 0.100000001"}, "digits of the float itself, correctly rounded"},
    {"(f10.1)", {16777217.0f}, {"16777216.0"}, "the float, not the literal"},
    {"(f3.0)", {2.5f}, {" 2."}, "no decimals: a tie rounds to even, downward"},
    {"(f3.0)", {3.5f}, {" 4."}, "no decimals: a tie rounds to even, upward"},
    {"(f15.12)", {0.3f}, {" 0.300000011921"}, "12 decimals: the most scaled exactly"},
    {"(f16.13)", {0.3f}, {" 0.3000000119209"}, "13 decimals"},
    {"(f22.2)", {1.0e17f}, {"  99999998430674944.00"}, "beyond 2^53 once scaled"},
    {"(f22.2)", {4.5035996e13f}, {"     45035995267072.00"}, "just below 2^53 once scaled"},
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
    {"(g12.6)", {0.09999999f}, {"0.100000E+00"}, "below 0.1 before rounding: exponent form, though it rounds to 0.1"},
    {"(g12.6)", {0.1f}, {"0.100000    "}, "the float nearest 0.1 is above 0.1"},
    {"(g12.6)", {-2.5f}, {"-2.50000    "}, "negative"},
    {"(g20.1)", {12345.0f}, {"             0.1E+05"}, "G20.1 above 10"},
    {"(g20.1)", {5.0f}, {"              5.    "}, "G20.1 in fixed form"},
    {"(g12.6)", {-0.99999994f}, {"************"}, "rounds to -1.000000: no room, the whole field"},
    {"(g12.6)", {-9.9999995f}, {"************"}, "rounds to -10.0000: no room, the whole field"},
    {"(g12.6)", {-99999.99f}, {"************"}, "rounds to -100000.: no room, the whole field"},
    {"(g8.3)", {-0.5f}, {"********"}, "no room for the sign: the whole field"},
    {"(g5.1)", {-5.0f}, {"*****"}, "no room for the sign: the whole field"},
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
    {"('(',a,')',1x,a)", {}, {"("}, "texts only, without values: up to the first field"},
    {"(1x,a)", {"x", "y"}, {" x", " y"}, "texts only: a text left over begins a new line"},
    {"(1x,a,3(1x,f5.1))", {"x", 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, {" x   1.0   2.0   3.0", "   4.0   5.0"},
     "reversion to the last opening group"},
    {"(1x,i3,a)", {1, "x", 2, "y"}, {"   1x", "   2y"}, "reversion to the whole layout"},
    {"(4(x,a,x,i))", {"nb =", 7, "outside [", 1, ",", 9, "]"},
     {" nb =            7 outside [            1 ,            9 ]"}, "widthless I in groups"},
    {"(2(1x,a),2i3)", {"a", "b", 1, 2}, {" a b  1  2"}, "repeat count on a single field"},
    // A slash ends the line; one met before writing stops still ends it.
    {"(a/a)", {"x", "y"}, {"x", "y"}, "slash between two fields"},
    {"(a/a)", {"x"}, {"x", ""}, "slash before the field without a value"},
    {"(a,2/,a)", {"x", "y"}, {"x", "", "y"}, "repeated slash: an empty line between"},
    // Fields wider than any layout of the system uses.
    {"(f130.120)", {0.5f}, {std::string(8, ' ') + "0.5" + std::string(119, '0')}, "120 decimals"},
    {"(e130.120)", {-0.5f}, {std::string(3, ' ') + "-0.5" + std::string(119, '0') + "E+00"}, "120 digits"},
};

// Every layout the system writes with, as the Parts give them, with plausible
// values: each parses and writes its line.
const std::vector<layout_case> kSystemLayouts = {
    {"(1x,50('@'))", {}, {" @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"}, "menu rule: n('c') repeats the character"},
    {"(1x,50('*'))", {}, {" **************************************************"}, "error rule"},
    {"(1x,50('/'))", {}, {" //////////////////////////////////////////////////"}, "warning rule"},
    {"(1x,1('@'),49('='))", {}, {" @================================================="}, "menu head rule"},
    {"(1x,1('@'),49('-'))", {}, {" @-------------------------------------------------"}, "light rule"},
    {"(1x,'@',49('-'))", {}, {" @-------------------------------------------------"}, "light rule"},
    {"(1x,51('-'))", {}, {" ---------------------------------------------------"}, "window bounds rule"},
    {"(1x,43('-'))", {}, {" -------------------------------------------"}, "menu rule"},
    {"(1x,a33,1x,a5,1x,a10)", {"@ subroutine splotattributes     ", "v3.0", "2020-10-14"},
     {" @ subroutine splotattributes       v3.0 2020-10-14"}, "menu head"},
    {"(1x,'***',19x,a6,19x,'***')", {"ERROR "}, {" ***                   ERROR                    ***"}, "error head"},
    {"(1x,'***',10x,'subroutine ',a13,10x,'***')", {"crevin     "}, {" ***          subroutine   crevin               ***"}, "error head name"},
    {"(1x,'///',10x,'subroutine ',a13,10x,'///')", {"pslineto            "}, {" ///          subroutine pslineto               ///"}, "warning head, 20-character name"},
    {"(1x,'///',18x,a8,18x,'///')", {"WARNING "}, {" ///                  WARNING                   ///"}, "warning head"},
    {"(1x,a)", {"  "}, {"   "}, "line of three blanks"},
    {"(3(1x,a))", {"OPENING", "color table input", "FILE"}, {" OPENING color table input FILE"}, "file dialogue"},
    {"(4(1x,a))", {"Default =", "No "}, {" Default = No "}, "yes-or-no default"},
    {"(5(1x,a))", {"===> NO ACTION"}, {" ===> NO ACTION"}, "action line"},
    {"(10(1x,a))", {"Path begins with Draw instead of Move"}, {" Path begins with Draw instead of Move"}, "PostScript warning"},
    {"(3(x,a))", {"subroutine:", "scptnp"}, {" subroutine: scptnp"}, "check report"},
    {"(5(x,a))", {"EXECUTION STOPPED AFTER ERROR"}, {" EXECUTION STOPPED AFTER ERROR"}, "conclusion"},
    {"(4(x,a,x,i))", {"outside [", 1, ",", 1000, "]"}, {" outside [            1 ,         1000 ]"}, "cinvin interval"},
    {"(4(x,a,x,f))", {"==> RESET red =", 100.0f}, {" ==> RESET red =      100.000000"}, "crevin2 reset"},
    {"(8x,a)", {"&&"}, {"        &&"}, "picture line"},
    {"(21x,a)", {"SATOR"}, {"                     SATOR"}, "picture line"},
    {"(19x,a)", {"O"}, {"                   O"}, "picture line"},
    {"(15x,a)", {"/\\"}, {"               /\\"}, "picture line"},
    {"(13x,a)", {"|"}, {"             |"}, "picture line"},
    {"(4x,a)", {"THAT'S ALL FOLKS !"}, {"    THAT'S ALL FOLKS !"}, "picture line"},
    {"(1x,a,1x,i)", {"nb of points to draw ..........10", 101}, {" nb of points to draw ..........10          101"}, "widthless I"},
    {"(I12)", {-7}, {"          -7"}, "I12"},
    {"(i4)", {800}, {" 800"}, "processor speed"},
    {"(i7)", {-123456}, {"-123456"}, "run-time integer format"},
    {"(1x,a,1x,i2)", {"standard  input unit        =", 5}, {" standard  input unit        =  5"}, "settings table"},
    {"(1x,a,1x,i3)", {"inter =", 9}, {" inter =   9"}, "mode report"},
    {"(1x,a,1x,i4)", {"INITIALISING SYMBOL TYPE =", 1}, {" INITIALISING SYMBOL TYPE =    1"}, "setter start value"},
    {"(1x,a,1x,i5)", {"iproj = ", 9}, {" iproj =      9"}, "projection report"},
    {"(1x,a,1x,i6)", {"Loop final   index =", 1000}, {" Loop final   index =   1000"}, "running point report"},
    {"(1x,a,1x,i12)", {"Default =", 99}, {" Default =           99"}, "prompt default: I12"},
    {"(1x,a,i3,a)", {"When color index range = [0,", 18, "]"}, {" When color index range = [0, 18]"}, "colour index range"},
    {"(1x,a,1x,i3,1x,a)", {"ichar =", 32, "=> use default value"}, {" ichar =  32 => use default value"}, "text prompt default"},
    {"(1x,a,3(1x,i6))", {"trying to set color nb =", 25}, {" trying to set color nb =     25"}, "colour reset"},
    {"(1x,a, 3(1x,i6))", {"when max color nb      =", 18}, {" when max color nb      =     18"}, "colour reset"},
    {"(2(1x,a,1x,i6))", {"is =", 1001, "> nx =", 1000}, {" is =   1001 > nx =   1000"}, "buffer error"},
    {"(3(1x,a,1x,i10))", {"m =", 5, "n =", 5}, {" m =          5 n =          5"}, "format report"},
    {"(3(1x,a,1x,i20))", {"with only ", 2, "digits"}, {" with only                     2 digits"}, "conversion report"},
    {"(5(1x,a,1x,i))", {"nb of points to draw ..........10", 181}, {" nb of points to draw ..........10          181"}, "great circle menu"},
    {"(5(1x,a,1x,i3))", {"INITIALISING SUBPLOT =", 1}, {" INITIALISING SUBPLOT =   1"}, "subplot"},
    {"(5(1x,a,1x,i4))", {"Current nb of colors:", 18}, {" Current nb of colors:   18"}, "colour table"},
    {"(5(1x,a,1x,i5))", {"nb of points to draw ..........10", 360}, {" nb of points to draw ..........10   360"}, "frame menu"},
    {"(5(1x,a,1x,i7))", {"nb of segments ..................", 10}, {" nb of segments ..................      10"}, "running point menu"},
    {"(1x,a8,17('.'),i3)", {"Black   ", 1}, {" Black   .................  1"}, "colour list"},
    {"(1x,a16,1x,16('.'),i2)", {"Schmidt 16 cm   ", 2}, {" Schmidt 16 cm    ................ 2"}, "plot sizes"},
    {"(1x,a10,1x,a9,2x,i1,1x,7('.'),i2)", {"azim ", "45.000000", 1, 3}, {"      azim  45.000000  1 ....... 3"}, "fixed parameters"},
    {"(1x,a4,7x,a5,5x,a4,3x,a5)", {"name", "value", "type", "index"}, {" name       value     type   index"}, "fixed parameters heading"},
    {"(1x,a11,':',a15,':',l1,':..',i1)", {"X axis", "North", true, 1}, {"      X axis:          North:T:..1"}, "frame labels"},
    {"(z4)", {0x1068}, {"1068"}, "system version"},
    {"(F15.6)", {1.0f}, {"       1.000000"}, "F15.6"},
    {"(f4.1)", {2.666f}, {" 2.7"}, "processor speed"},
    {"(f4.2)", {1.5f}, {"1.50"}, "run-time fixed format, exact width"},
    {"(f5.2)", {9.996f}, {"10.00"}, "run-time fixed format: rounding carries into a new digit"},
    {"(f6.2)", {-1.5f}, {" -1.50"}, "run-time fixed format"},
    {"(f7.2)", {-9.996f}, {" -10.00"}, "run-time fixed format"},
    {"(f9.4)", {-123.4f}, {"-123.4000"}, "run-time fixed format"},
    {"(f9.6)", {5.0f}, {" 5.000000"}, "run-time fixed format"},
    {"(f10.0)", {12345678.0f}, {" 12345678."}, "run-time fixed format: no decimals, the point stays"},
    {"(f12.10)", {0.5f}, {"0.5000000000"}, "run-time fixed format"},
    {"(f13.1)", {-1.0e8f}, {" -100000000.0"}, "interval bound"},
    {"(e9.2)", {1.0e6f}, {" 0.10E+07"}, "run-time exponent format"},
    {"(1x,a,1x,f8.2)", {"azimuth ......................", 45.0f}, {" azimuth ......................    45.00"}, "drawing menu"},
    {"(1x,a,1x,f8.4)", {"||V|| =", 1.0001f}, {" ||V|| =   1.0001"}, "direction cosines report"},
    {"(1x,a,1x,f12.5)", {"Cannot write real =", 0.0f}, {" Cannot write real =      0.00000"}, "conversion report"},
    {"(1x,a,1x,f30.5)", {"Cannot write real =", 1.0e10f}, {" Cannot write real =              10000000000.00000"}, "conversion report, F30.5"},
    {"(1x,a,1x,e12.5)", {"Cannot write real =", 5.0f}, {" Cannot write real =  0.50000E+01"}, "conversion report"},
    {"(1x,a,1x,g12.6)", {"New value = ", 0.25f}, {" New value =  0.250000    "}, "prompt echo"},
    {"(3(1x,a,1x,f8.4))", {"Vx =", 0.6f, "Vy =", 0.8f, "Vz =", 0.0f}, {" Vx =   0.6000 Vy =   0.8000 Vz =   0.0000"}, "direction cosines report"},
    {"(5(1x,a,1x,g10.3))", {"x (m) =", 35273.4f}, {" x (m) =  0.353E+05"}, "coordinate beyond the limit"},
    {"(5(1x,a,1x,g15.3))", {"det(B) =", 0.0f, "b(1,1) =", 2.0f}, {" det(B) =       0.000E+00 b(1,1) =        2.00    "}, "singular matrix"},
    {"(1x,a,3(1x,f8.3))", {"INITIALISING SYMBOL SIZE (cm) =", 0.4f}, {" INITIALISING SYMBOL SIZE (cm) =    0.400"}, "setter start value"},
    {"(1x,a, 3(1x,f8.3))", {"currently stored size =", 0.4f, 0.25f}, {" currently stored size =    0.400    0.250"}, "symbol size menu"},
    {"(1x,a,1x,f8.3,1x,a)", {"INITIALISING TEXT SIZE TO:", 0.5f, "cm"}, {" INITIALISING TEXT SIZE TO:    0.500 cm"}, "text size"},
    {"(1x,a,1x,f11.3,1x,a)", {"@ ELAPSED TIME =", 12.5f, "seconds"}, {" @ ELAPSED TIME =      12.500 seconds"}, "end banner"},
    {"(1x,a9,f6.3,a1,f6.3,a1)", {"inside  [", 0.0f, ",", 1.0f, "]"}, {" inside  [ 0.000, 1.000]"}, "real interval below 10"},
    {"(1x,a9,f7.3,a1,f7.3,a1)", {"inside  [", -90.0f, ",", 90.0f, "]"}, {" inside  [-90.000, 90.000]"}, "real interval below 100"},
    {"(1x,a9,f7.2,a1,f7.2,a1)", {"inside  [", 0.0f, ",", 360.0f, "]"}, {" inside  [   0.00, 360.00]"}, "real interval below 1000"},
    {"(1x,a9,f9.1,a1,f7.2,a1)", {"outside [", 0.0f, ",", 5.0e4f, "]"}, {" outside [      0.0,*******]"}, "real interval below 10^6"},
    {"(x,a9,g20.1,a1,f,a1)", {"inside  [", 0.0f, ",", 1.0e10f, "]"}, {" inside  [             0.0E+00,***************]"}, "real interval otherwise"},
    {"(1x,a9,1x,f6.3)", {"Default =", 0.5f}, {" Default =  0.500"}, "real default below 10"},
    {"(1x,a9,1x,f7.3)", {"Default =", 45.0f}, {" Default =  45.000"}, "real default below 100"},
    {"(1x,a9,1x,f7.2)", {"Default =", 360.0f}, {" Default =  360.00"}, "real default below 1000"},
    {"(1x,a9,1x,g20.1)", {"Default =", 1000.0f}, {" Default =              0.1E+04"}, "real default otherwise"},
    {"(1x,a7,'|',3(1x,a6  ,1x,'|'))", {" ", "red%", "green%", "blue%"}, {"        |   red% | green% |  blue% |"}, "colour heading"},
    {"(1x,a7,'|',3(1x,f6.1,1x,'|'))", {"current", 100.0f, 50.0f, 0.0f}, {" current|  100.0 |   50.0 |    0.0 |"}, "colour row"},
    {"(1x,'|',  a5,    '|',a10,'|',3(1x,a6  ,1x,'|'))", {"index", "name", "red%", "green%", "blue%"}, {" |index|      name|   red% | green% |  blue% |"}, "colour table heading"},
    {"(1x,'|',1x,i3,1x,'|',a10,'|',3(1x,f6.1,1x,'|'))", {1, "Black   ", 0.0f, 0.0f, 0.0f}, {" |   1 |  Black   |    0.0 |    0.0 |    0.0 |"}, "colour table row"},
    {"(1x,a5     ,3x   ,'|',f7.3,1x,f7.3,'|',3x   ,a4    ,3x   ,'|',f7.3,'|')", {"|xcm|", 8.0f, 0.0f, "|xu|", 10.5f}, {" |xcm|   |  8.000   0.000|   |xu|   | 10.500|"}, "user map row"},
    {"(1x,'|   |',' = ','|',15x         ,'|',' * ','|  |',' + ','|',7x  ,'|')", {}, {" |   | = |               | * |  | + |       |"}, "user map middle row"},
    {"(1x,'|',a49,'|')", {"Bounds in pixels:"}, {" |                                Bounds in pixels:|"}, "window bounds"},
    {"(1x,'|',49('-'),'|')", {}, {" |-------------------------------------------------|"}, "window bounds separator"},
    {"(1x,'|',a25,'|',a5,'|',a5,'|',a5,'|',a5,'|')", {"Domain", "Top", "Bottom", "Left", "Right"}, {" |                   Domain|  Top|Botto| Left|Right|"}, "window bounds heading"},
    {"(1x,'|',a25,'|',i4,1x,'|',i4,1x,'|',i4,1x,'|',i4,1x,'|')", {"Full screen", 0, 1050, 0, 12000}, {" |              Full screen|   0 |1050 |   0 |**** |"}, "window bounds row"},
    {"(1x,'|',a17,'|',a5,'|',a5,'|',a5,'|',a5,'|')", {"Domain", "Top", "Bottom", "Left", "Right"}, {" |           Domain|  Top|Botto| Left|Right|"}, "window port heading"},
    {"(1x,'|',a17,'|',i4,1x,'|',i4,1x,'|',i4,1x,'|',i4,1x,'|')", {"Quartz rectangle", 1000, 0, 0, 707}, {" | Quartz rectangle|1000 |   0 |   0 | 707 |"}, "window port row"},
    {"(1x,a,1x,l1)", {"draw axis......................20", true}, {" draw axis......................20 T"}, "frame menu"},
    {"(1x,a,1x,l2)", {"pause after warning or error:", true}, {" pause after warning or error:  T"}, "settings table"},
    {"(1x,l2,1x,i3,1x,a3,1x,i2)", {false, 1, "P  ", 2}, {"  F   1 P    2"}, "PostScript settings file"},
    {"(2(1x,i1))", {1, 1}, {" 1 1"}, "window settings file"},
    {"(a)", {"%%EOF"}, {"%%EOF"}, "plain line"},
    {"(5(a))", {"cp gs"}, {"cp gs"}, "plain line"},
    {"(a,1x,i3)", {"%%Pages:", 1}, {"%%Pages:   1"}, "trailer"},
    {"(a,2(1x,i3))", {"%%Page:", 2, 2}, {"%%Page:   2   2"}, "new page"},
    {"(a,1x,i2,1x,a)", {"sl", -2, "div 0 G"}, {"sl -2 div 0 G"}, "centred text"},
    {"(a,5(1x,a))", {"1.50", "setlinewidth"}, {"1.50 setlinewidth"}, "line width"},
    {"(a,10(1x,a))", {"123.45", "678.90", "moveto"}, {"123.45 678.90 moveto"}, "move"},
    {"(a,1x,a,1x,'lineto')", {"123.45", "678.90"}, {"123.45 678.90 lineto"}, "segment"},
    {"(a,1x,a,1x,'l')", {"123.45", "678.90"}, {"123.45 678.90 l"}, "segment"},
    {"(a,1x,a,1x,'L')", {"123.45", "678.90"}, {"123.45 678.90 L"}, "segment"},
    {"(3(f6.3,1x),a)", {1.0f, 0.5f, 0.0f, "setrgbcolor fill gr"}, {" 1.000  0.500  0.000 setrgbcolor fill gr"}, "fill colour"},
    {"(f6.3,1x,a)", {0.5f, "stg fill gr"}, {" 0.500 stg fill gr"}, "grey fill"},
    {"(f5.2,1x,a)", {0.0f, "G"}, {" 0.00 G"}, "grey"},
    {"(f7.2,1x,a)", {-30.0f, "rotate"}, {" -30.00 rotate"}, "text angle"},
    {"('(',a,')',1x,a)", {"Wulff", "show"}, {"(Wulff) show"}, "text"},
    {"('(',a,')')", {"Wulff"}, {"(Wulff)"}, "text"},
    {"('/_',a,2(1x,a),' 0',i2, ' z [',4f7.3,2f8.1,']e'/'(',a,')t T')", {"Helvetica", "14", "14", -1, 0.866f, 0.5f, -0.5f, 0.866f, 297.7f, 340.2f, "N"}, {"/_Helvetica 14 14 0-1 z [  0.866  0.500 -0.500  0.866   297.7   340.2]e", "(N)t T"}, "Illustrator text: two lines"},
    {"(a4,2('-',a2))", {"2024", "03", "07"}, {"2024-03-07"}, "date"},
    {"(2(a2,':'),a2)", {"09", "05", "03"}, {"09:05:03"}, "time"},
    {"('(1x,a9,i',i1,',a1,i',i1,'a1)')", {1, 4}, {"(1x,a9,i1,a1,i4a1)"}, "integer interval layout"},
    {"('(1x,a9,i',i2,',a1,i',i2,'a1)')", {2, 11}, {"(1x,a9,i 2,a1,i11a1)"}, "integer interval layout, wide bounds"},
    {"(1x,a9,i 2,a1,i11a1)", {"inside  [", -5, ",", -2147483647, "]"}, {" inside  [-5,-2147483647]"}, "built from two-digit widths"},
    {"(1x,a9,f13.1,a1,f11.1,a1)", {"inside  [", -1.0e8f, ",", 1.0e8f, "]"}, {" inside  [ -100000000.0,100000000.0]"}, "real interval below 10^10"},
};
// clang-format on

TEST(LayoutEngine, WritesEveryCaseOfTheTable)
{
    // Fixed fields, worked through: f5.3 of 0.5 gives '0.500', while f4.3 has no room for the zero
    // before the point and gives '.500'. f5.2 of 0.125 is an exact tie and rounds to even, '
    // 0.12', while 0.375 rounds up to ' 0.38'. f4.1 of 99.96 rounds to 100.0, five characters, so
    // the field is '****'. The digits are those of the float itself: f12.9 of 0.1f gives '
    // 0.100000001'.
    for (const auto& c : kCases) {
        // General fields choose on the value before rounding: fixed form for 0.1 <= |x| < 10^d,
        // written in w-4 columns followed by four blanks. G12.6 of 99.0 has two integer digits, so
        // 6-2 = 4 decimals in 8 columns, ' 99.0000    '. 999999.9 keeps the fixed form though it
        // rounds to '1000000.'. -0.99999994 rounds to '-1.000000', nine characters for eight
        // columns, so all twelve columns become asterisks.
        EXPECT_EQ(textio::lay_out(c.layout, c.values), c.expected) << c.layout << ": " << c.why;
    }
}

// Each row is a layout as the system writes it, and several also cover rules: n('c') repeats a
// character, so 50('@') gives the menu rule; a5 cuts 'Bottom' to 'Botto'; i4 of 12000 becomes
// '****'.
TEST(LayoutEngine, WritesEveryLayoutOfTheSystem)
{
    // Layouts built at run time are rows too: ('(1x,a9,i',i2,',a1,i',i2,'a1)') with 2 and 11
    // writes '(1x,a9,i 2,a1,i11a1)'. That text, with its blank inside 'i 2' and no comma before
    // 'a1', is a row of its own and gives ' inside  [-5,-2147483647]'.
    for (const auto& c : kSystemLayouts) {
        // Exponent fields keep the zero before the point: e9.2 of 1234.5 is ' 0.12E+04', so e8.2
        // of -1234.5, which needs nine characters, is all asterisks. Rounding can move the
        // exponent, as e9.2 of 0.0995 gives ' 0.10E+00'.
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
    EXPECT_THROW(textio::lay_out("(1x,a,1x,a)", std::vector<value>{"x", 1}), std::invalid_argument);
    // A value that no field can take is refused rather than dropped.
    EXPECT_THROW(textio::lay_out("(1x,'text only')", std::vector<value>{1}), std::invalid_argument);
    // Taken up again from a group without a value field, it would never end.
    EXPECT_THROW(textio::lay_out("(i3,2('-'))", std::vector<value>{1, 2}), std::invalid_argument);
}

// write_text lays out one line into an existing text of fixed length. A shorter line is followed
// by blanks to the end and a longer one is cut at the text's length, so every '#' of the starting
// text is overwritten.
TEST(LayoutEngine, WritesIntoAFixedLengthText)
{
    struct text_case {
        std::size_t length;
        const char* layout;
        std::vector<value> values;
        std::string expected;
    };
    // i7 of 42 is '     42', whose first three columns are blanks. The last rows build layouts as
    // text: ('(i',i1,')') with 7 gives '(i7)' and four blanks.
    const std::vector<text_case> cases = {
        {10, "(f4.2)", {1.5f}, "1.50      "},   // the field first, then blanks
        {3, "(i7)", {42}, "   "},               // a longer line is cut
        {8, "('(f',i2,'.',i2,')')", {12, 10}, "(f12.10)"},
        {8, "('(i',i1,')')", {7}, "(i7)    "},  // a layout built as text at run time
    };
    for (const auto& c : cases) {
        std::string text(c.length, '#');
        // Each row has one or two values, the only counts this switch passes on as a braced list.
        switch (c.values.size()) {
        case 1: textio::write_text(text, c.layout, {c.values[0]}); break;
        case 2: textio::write_text(text, c.layout, {c.values[0], c.values[1]}); break;
        }
        EXPECT_EQ(text, c.expected) << c.layout;
    }
    // A run-time layout is then used as a layout.
    std::string format(8, ' ');
    // '(f6.2)' and two blanks fill the eight columns. lay_out accepts the blanks after the closing
    // parenthesis, and f6.2 of 3.14159 gives '  3.14'.
    textio::write_text(format, "('(f',i1,'.',i1,')')", {6, 2});
    EXPECT_EQ(textio::lay_out(format, std::vector<value>{3.14159f}), std::vector<std::string>{"  3.14"});
}

// Layouts are found again by where their text lies; a text built at run time
// that comes back from the same place with other content is that content.
TEST(LayoutEngine, ALayoutBuiltAgainInTheSamePlaceIsTheNewLayout)
{
    // One string is rewritten with widths 6, 7 and 5, and must give '  3.14', '   3.14' and '
    // 3.14'. So a layout remembered for this place is parsed again when its content changes.
    std::string format(8, ' ');
    std::array<char, 8> on_the_stack{};
    for (const auto& [width, expected] : {std::pair{6, "  3.14"}, std::pair{7, "   3.14"}, std::pair{5, " 3.14"}}) {
        textio::write_text(format, "('(f',i1,'.',i1,')')", {width, 2});
        EXPECT_EQ(textio::lay_out(format, std::vector<value>{3.14159f}), std::vector<std::string>{expected});
        // The same content is copied into a stack array, another place reused each round, and read
        // through a string_view whose length of 8 carries the trailing blanks along.
        std::copy(format.begin(), format.end(), on_the_stack.begin());
        const std::string_view stacked(on_the_stack.data(), on_the_stack.size());
        EXPECT_EQ(textio::lay_out(stacked, std::vector<value>{3.14159f}), std::vector<std::string>{expected});
    }
}

}  // namespace
