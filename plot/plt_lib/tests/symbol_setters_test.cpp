#include "plot/plt_lib/symbol_setters.h"

#include <string>

#include "plot/plt_lib/tests/attribute_fixture.h"

namespace {

class SymbolSettersTest : public AttributeTest {};

const std::string kSizeHead =
    lines({kAtRule, " @ subroutine ssymbolsize           v3.0 2020-10-14", kHeadFoot});
const std::string kSizeWarning = warning_head(" ///          subroutine ssymbolsize            ///");
const std::string kTypeHead =
    lines({kAtRule, " @ subroutine ssymboltype           v2.6 2019-10-04", kHeadFoot});
const std::string kTypeWarning = warning_head(" ///          subroutine ssymboltype            ///");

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
    struct row {
        const char* reason;
        std::int32_t inter;
        float given;
        bool more_output;
        std::string input;
        std::string output;
        float returned;
        float stored;
    };
    const std::string menu = kSizeHead + lines({kDashes, " SYMBOL SIZE (cm):", kDashes,
                                                " currently stored size =    0.600",
                                                " ready to  store  size =    1.500", kAtRule, kDots,
                                                " Enter symbol size in cm", " or return for default value",
                                                " Default =  1.50000    "});
    // 0.6 cm is stored before each row.
    const row rows[] = {
        {"any size is stored", 1, -1.0f, true, "", "", -1.0f, -1.0f},
        {"mode 3 returns the stored size", 3, 9.0f, true, "", "", 0.6f, 0.6f},
        {"mode 5 announces 0.4 cm", 5, 9.0f, true, "", kSizeHead + lines({" INITIALISING SYMBOL SIZE (cm) =    0.400"}),
         0.4f, 0.4f},
        {"mode 0 offers the caller's size", 0, 1.5f, true, "2\n",
         menu + lines({" New value =   2.00000    ", kDots}), 2.0f, 2.0f},
        {"without more output only the head and the question", 2, 9.0f, false, "0.9\n",
         kSizeHead + lines({" Enter symbol size in cm", " New value =  0.900000    "}), 0.9f, 0.9f},
        {"mode 6 asks, then refuses to store", 6, 1.5f, true, "2\n\n",
         menu + lines({" New value =   2.00000    ", kDots}) + kSizeWarning +
             lines({" inter =      6", " ===> NO ACTION"}) + kWarningTail,
         2.0f, 0.6f},
        {"mode 7 is refused without a dialogue", 7, 1.5f, true, "\n",
         kSizeWarning + lines({" inter =      7", " ===> NO ACTION"}) + kWarningTail, 1.5f, 0.6f},
        {"mode 9 is refused without a range line", 9, 1.5f, true, "\n",
         kSizeWarning + lines({" inter =      9", " ===> NO ACTION"}) + kWarningTail, 1.5f, 0.6f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        iocom.lwito[1] = r.more_output;
        plt2blk.symbolsize = 0.6f;
        feed(r.input);
        float size = r.given;
        EXPECT_EQ(ending_of([&] { ssymbolsize(size, r.inter); }), std::nullopt);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(size, r.returned);
        EXPECT_EQ(plt2blk.symbolsize, r.stored);
    }
}

TEST_F(SymbolSettersTest, SymbolTypeListsAsksOrStores)
{
    struct row {
        const char* reason;
        std::int32_t inter;
        std::int32_t given;
        bool more_output;
        std::string input;
        std::string output;
        std::int32_t returned;
        std::int32_t stored;
    };
    const std::string menu_top = kTypeHead + lines({kDashes, " SYMBOL TYPE:", "  Negative number => filled symbol",
                                                    "  N.B. Symbols also depend on", "       polygon & line attributes",
                                                    kDashes});
    const std::string menu_bottom = lines({kDashes, " Symbol type ... symbol number"}) + kSymbolList +
                                    lines({kAtRule, kDots, " Enter symbol number", " or return for default value"});
    // Type 3 is stored before each row.
    const row rows[] = {
        {"a negative type is stored", 1, -40, true, "", "", -40, -40},
        {"mode 3 returns the stored type", 3, 9, true, "", "", 3, 3},
        {"mode 5 announces type 1", 5, 9, true, "", kTypeHead + lines({" INITIALISING SYMBOL TYPE =    1"}), 1, 1},
        {"mode 102 prints the list only", 102, 9, true, "", kSymbolList, 9, 3},
        {"mode 102 without more output prints nothing", 102, 9, false, "", "", 9, 3},
        {"mode 200 asks without storing", 200, 9, true, "21\n",
         menu_top + lines({" ready to set type =    9"}) + menu_bottom +
             lines({" Default =            9", " New value =            21", kDots}),
         21, 3},
        {"mode 2 shows the stored and the new type", 2, 9, true, "-4\n",
         menu_top + lines({" currently stored type =    3", " ready to  store  type =    3"}) + menu_bottom +
             lines({" Default =            3", " New value =            -4", kDots}),
         -4, -4},
        {"without more output only the head and the question", 4, 9, false, "\n",
         kTypeHead + lines({" Enter symbol number", " New value =             1"}), 1, 1},
        {"mode 6 asks, then refuses to store", 6, 9, false, "5\n\n",
         kTypeHead + lines({" Enter symbol number", " New value =             5"}) + kTypeWarning +
             lines({" inter =    6", " ===> NO ACTION"}) + kWarningTail,
         5, 3},
        {"mode 7 is refused without a dialogue", 7, 9, true, "\n",
         kTypeWarning + lines({" inter =    7", " ===> NO ACTION"}) + kWarningTail, 9, 3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        iocom.lwito[1] = r.more_output;
        plt2blk.symboltype = 3;
        feed(r.input);
        std::int32_t type = r.given;
        EXPECT_EQ(ending_of([&] { ssymboltype(type, r.inter); }), std::nullopt);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(type, r.returned);
        EXPECT_EQ(plt2blk.symboltype, r.stored);
    }
}

}  // namespace
