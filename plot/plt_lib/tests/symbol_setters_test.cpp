/*
 * Drives the symbol size and symbol type setters through their modes with AttributeTest's
 * check_cases. Each call compares three things against a table of rows: the printed transcript,
 * the argument left behind and the value stored in plt2blk. A row gives a description, a mode, the
 * caller's argument, a flag that the row names suggest marks a plot as open, the keyboard input
 * fed, the expected transcript, and the expected argument and stored value afterwards. Each test
 * runs its rows twice: first with the full dialogues, then after clearing iocom.lwito[1], which
 * cuts them down to the head and the question.
 */
#include "plot/plt_lib/symbol_setters.h"

#include <string>

#include "plot/plt_lib/tests/attribute_fixture.h"

namespace {

class SymbolSettersTest : public AttributeTest {};

// The names are padded to 13 characters, the width that refused() and the shared warning head
// take.
const std::string kSizeHead = menu_head(" @ subroutine ssymbolsize           v3.0 2020-10-14");
const std::string kSizeName = "ssymbolsize  ";
const std::string kTypeHead = menu_head(" @ subroutine ssymboltype           v2.6 2019-10-04");
const std::string kTypeName = "ssymboltype  ";

// The warning of a mode outside 0..5: no range line.
std::string refused(const std::string& name13, const std::string& inter_line)
{
    // Built on warning_head and kWarningTail, and every refused row feeds one newline for it, as
    // the mode 7 and mode 9 rows show.
    return warning_head(name13) + lines({inter_line, " ===> NO ACTION"}) + kWarningTail;
}

// Printed unchanged both inside the type menu and, by mode 102, on its own, so one constant serves
// both expectations.
const std::string kSymbolList = lines({
    " circle   .................. 0",
    " circle   .................. 1",
    " circle   .................. 2",
    " triangle .................. 3",
    " square   .................. 4",
    " pentagon .................. 5",
    " hexagon  .................. 6",
    " heptagon .................. 7",
    " octogon  .................. 8",
    " enneagon .................. 9",
    "    .     ................. 10",
    "    -     ................. 11",
    "    |     ................. 12",
    "    +     ................. 13",
    "    x     ................. 14",
    "    *     ................. 15",
    "    *     ................. 16",
    "    *     ................. 17",
    " circle . ................. 20",
    " circle - ................. 21",
    " circle | ................. 22",
    " circle + ................. 23",
    " square   ..................40",
    " circle   ....... other values",
});

TEST_F(SymbolSettersTest, SymbolSizeRefusesModesOutsideZeroToFiveAfterItsDialogue)
{
    // The full size dialogue for modes 0 and 6 with a caller's size of 1.5. Both the
    // ready-to-store line and the default show the caller's 1.5, not the stored 0.6.
    const std::string menu =
        kSizeHead +
        lines({kDashes, " SYMBOL SIZE (cm):", kDashes, " currently stored size =    0.600",
               " ready to  store  size =    1.500"}) +
        kMenuTail + kDots + lines({" Enter symbol size in cm", " or return for default value", " Default =  1.50000    "});
    // 0.6 cm is stored before each case; the symbol setters never talk to the
    // device, whether a plot is open or not.
    const setter_case<float> more_output[] = {
        {"any size is stored", 1, -1.0f, true, "", "", -1.0f, -1.0f},
        {"mode 3 returns the stored size", 3, 9.0f, true, "", "", 0.6f, 0.6f},
        {"mode 4 offers 0.4", 4, 9.0f, false, "\n",
         kSizeHead +
             lines({kDashes, " SYMBOL SIZE (cm):", kDashes, " currently stored size =    0.600",
                    " ready to  store  size =    0.400"}) +
             kMenuTail +
             prompt({" Enter symbol size in cm", " or return for default value", " Default = 0.400000    ",
                     " New value =  0.400000    "}),
         0.4f, 0.4f},
        {"mode 5 announces 0.4 cm", 5, 9.0f, true, "", kSizeHead + lines({" INITIALISING SYMBOL SIZE (cm) =    0.400"}),
         0.4f, 0.4f},
        {"mode 0 offers the caller's size", 0, 1.5f, true, "2\n", menu + lines({" New value =   2.00000    "}) + kDots,
         2.0f, 2.0f},
        {"mode 6 asks, then refuses to store", 6, 1.5f, true, "2\n\n",
         menu + lines({" New value =   2.00000    "}) + kDots + refused(kSizeName, " inter =      6"), 2.0f, 0.6f},
        {"mode 7 is refused without a dialogue", 7, 1.5f, true, "\n", refused(kSizeName, " inter =      7"), 1.5f,
         0.6f},
        {"mode 9 is refused without a range line", 9, 1.5f, false, "\n", refused(kSizeName, " inter =      9"), 1.5f,
         0.6f},
    };
    // Mode 6 traced: the answer 2 is read and echoed, so the argument ends at 2.0. The second
    // newline acknowledges the refusal, and the stored size stays 0.6.
    check_cases(ssymbolsize, &plt2blk_record::symbolsize, 0.6f, more_output);

    // With this flag cleared, mode 2 prints only the head, the question and the echoed answer 0.9,
    // and the answer is still stored.
    iocom.lwito[1] = false;
    const setter_case<float> less_output[] = {
        {"only the head and the question", 2, 9.0f, false, "0.9\n",
         kSizeHead + lines({" Enter symbol size in cm", " New value =  0.900000    "}), 0.9f, 0.9f},
    };
    check_cases(ssymbolsize, &plt2blk_record::symbolsize, 0.6f, less_output);
}

TEST_F(SymbolSettersTest, SymbolTypeListsAsksOrStores)
{
    // The type dialogue is split around its variable lines. Mode 200 shows only the value it would
    // set, while modes 0 and 2 show the stored type and the type ready to store.
    const std::string menu_top = kTypeHead + lines({kDashes, " SYMBOL TYPE:", "  Negative number => filled symbol",
                                                    "  N.B. Symbols also depend on", "       polygon & line attributes",
                                                    kDashes});
    const std::string menu_bottom = lines({kDashes, " Symbol type ... symbol number"}) + kSymbolList + kMenuTail +
                                    kDots + lines({" Enter symbol number", " or return for default value"});
    // Type 3 is stored before each case.
    const setter_case<std::int32_t> more_output[] = {
        {"a negative type is stored", 1, -40, true, "", "", -40, -40},
        {"mode 3 returns the stored type", 3, 9, true, "", "", 3, 3},
        {"mode 5 announces type 1", 5, 9, true, "", kTypeHead + lines({" INITIALISING SYMBOL TYPE =    1"}), 1, 1},
        {"mode 102 prints the list only", 102, 9, true, "", kSymbolList, 9, 3},
        {"mode 200 asks without storing", 200, 9, true, "21\n",
         menu_top + lines({" ready to set type =    9"}) + menu_bottom +
             lines({" Default =            9", " New value =            21"}) + kDots,
         21, 3},
        {"mode 2 shows the stored and the new type", 2, 9, true, "-4\n",
         menu_top + lines({" currently stored type =    3", " ready to  store  type =    3"}) + menu_bottom +
             lines({" Default =            3", " New value =            -4"}) + kDots,
         -4, -4},
        {"mode 0 starts from the caller's type", 0, 13, false, "\n",
         menu_top + lines({" currently stored type =    3", " ready to  store  type =   13"}) + menu_bottom +
             lines({" Default =           13", " New value =            13"}) + kDots,
         13, 13},
        {"mode 7 is refused without a dialogue", 7, 9, true, "\n", refused(kTypeName, " inter =    7"), 9, 3},
    };
    // Starting from type 3, mode 102 changes neither the argument nor the store, and mode 200
    // changes only the argument, to the answer 21. Mode 2 suggests the stored 3 rather than the
    // caller's 9, whereas mode 0 suggests the caller's 13.
    check_cases(ssymboltype, &plt2blk_record::symboltype, 3, more_output);

    // In the short form, mode 102 prints nothing and mode 4 defaults to 1. Mode 6 still reads its
    // answer 5 into the argument before refusing to store it.
    iocom.lwito[1] = false;
    const setter_case<std::int32_t> less_output[] = {
        {"mode 102 prints nothing", 102, 9, false, "", "", 9, 3},
        {"only the head and the question", 4, 9, false, "\n",
         kTypeHead + lines({" Enter symbol number", " New value =             1"}), 1, 1},
        {"mode 6 asks, then refuses to store", 6, 9, false, "5\n\n",
         kTypeHead + lines({" Enter symbol number", " New value =             5"}) +
             refused(kTypeName, " inter =    6"),
         5, 3},
    };
    check_cases(ssymboltype, &plt2blk_record::symboltype, 3, less_output);
}

}  // namespace
