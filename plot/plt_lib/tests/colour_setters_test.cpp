/*
 * Tests scolornb, which sets the number of colours, and scolorrgb, which sets one colour row, on
 * top of AttributeTest. Each row of a table feeds typed lines, calls the setter, and then compares
 * the whole transcript, the arguments handed back, and the plt2blk and pltcharblk fields
 * afterwards. Expected transcripts are assembled from the shared menu, warning and error heads and
 * tails plus lines(). The helpers here rebuild the two menus, so a row only spells out the fields
 * that change. The scolorrgb rows call scolortable(5) first, so each one starts from the default
 * 19-row table.
 */
#include "plot/plt_lib/colour_setters.h"

#include <string>

#include "gral/text.h"
#include "plot/plt_lib/colour_table.h"
#include "plot/plt_lib/tests/attribute_fixture.h"

namespace {

class ColourSettersTest : public AttributeTest {};

// The head line has to match scolornb's header character for character, because whole transcripts
// are compared.
const std::string kCountHead = menu_head(" @ subroutine scolornb              v1.6 2020-10-14");
// Warning and error heads take the routine name padded to 13 columns, as this name and the ones
// below show.
const std::string kCountWarning = warning_head("scolornb     ");
const std::string kFillColourWarning = warning_head("  sfillcolor ");
// Printed whenever a stored count falls below the previous one in mode 1. The colour checks and
// "checking done" follow it.
const std::string kReduced = lines({" The nb of colors has been reduced", " ==> checking current set up versus new max"});
const std::string kCheckingDone = lines({" ==> checking done"});

// current and working are 4-column count fields. The working value is printed right after the menu
// code 10 on the same line, so the last line reads "...10   5" when 5 is being worked on.
std::string count_menu(const std::string& current, const std::string& working)
{
    return kCountHead + lines({" SETTING THE NUMBER OF COLORS:", kDashes, " max nb of colors ................  18",
                               " current nb of colors ............" + current,
                               " new nb of colors to apply .....10" + working, kDashes,
                               " CANCEL AND EXIT ...............98", " UPDATE AND EXIT ...............99"}) +
           kMenuTail;
}

TEST_F(ColourSettersTest, ColourCountSetsTheColourFlagAndBringsColoursBackIntoRange)
{
    // One scolornb call: the count before, the mode, the value handed in, the typed lines, and
    // then the transcript, the returned value, the stored count, the colour flag, and the fill
    // colour afterwards.
    struct row {
        const char* reason;
        std::int32_t colornb_before;
        std::int32_t inter;
        std::int32_t given;
        std::string input;
        std::string output;
        std::int32_t returned;
        std::int32_t colornb;
        bool colorplot;
        std::int32_t fillcolor;
    };
    // Line colour 1, fill colour 8 and text colour 1 are stored before each row.
    const row rows[] = {
        {"20 is corrected to 18 without the NB line", 18, 1, 20, "\n",
         kCountWarning + lines({" trying to set nb of color  =  20", " max nb of color  =  18",
                                " ===> RESET nb of color =  18"}) + kWarningTail,
         18, 18, true, 8},
        {"0 is corrected to 1: black and white, the fill colour reset", 18, 1, 0, "\n\n",
         kCountWarning + lines({" trying to set nb of color  =   0", " min nb of color  = 1",
                                " ===> RESET nb of color =   1"}) + kWarningTail + kReduced + kFillColourWarning +
             lines({" trying to set color nb =      8", " when max color nb      =      1",
                    " ===> RESET color nb    =      1"}) +
             kWarningTail + kCheckingDone,
         1, 1, false, 1},
        {"4 keeps line and text colour 1 and brings fill colour 8 to 3", 18, 1, 4, "\n",
         kReduced + kFillColourWarning +
             lines({" trying to set color nb =      8", " when max color nb      =      4",
                    " ===> RESET color nb    =      3"}) +
             kWarningTail + kCheckingDone,
         4, 4, true, 3},
        {"mode 0 with 1 ends in a black and white plot", 1, 0, 1, "\n",
         count_menu("   1", "   1") + choice_prompt("           99") + lines({" NB of colors =   1 ==> Black & White plot"}), 1,
         1, false, 8},
        {"mode 0 with 2 ends in a colour plot", 1, 0, 2, "99\n",
         count_menu("   1", "   2") + choice_prompt("           99") + lines({" NB of colors =   2 ==> Color plot"}), 2, 2, true,
         8},
        {"mode 5 stores 4 and announces it, with no reduction lines", 18, 5, 9, "\n",
         kCountHead + lines({" INITIALIZING NUMBER OF COLORS TO:   4", " NB of colors =   4 ==> Color plot"}), 4, 4, true,
         8},
        {"mode 4 stores 4 at once, then opens the menu on it", 18, 4, 9, "\n",
         kCountHead + lines({" INITIALIZING NUMBER OF COLORS TO:   4"}) + count_menu("   4", "   4") +
             choice_prompt("           99") + lines({" NB of colors =   4 ==> Color plot"}),
         4, 4, true, 8},
        {"mode 3 returns the count and prints nothing", 7, 3, 9, "", "", 7, 7, true, 8},
        {"code 98 keeps the count and returns the number worked on", 18, 2, 9, "10\n5\n98\n",
         count_menu("  18", "  18") + choice_prompt("           10") +
             prompt({" Enter new nb of colors", " inside  [1,18]", " or return for default value",
                     " Default =           18", " New value =             5"}) +
             count_menu("  18", "   5") + choice_prompt("           98"),
         5, 18, true, 8},
        {"mode 6 is refused", 18, 6, 9, "\n",
         kCountWarning + lines({" inter =   6", " Accepted range = [0,5]", " ===> NO ACTION"}) + kWarningTail, 9, 18,
         true, 8},
    };
    // Every row resets the count and all three colours, so no row depends on the one before it.
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        plt2blk.colornb = r.colornb_before;
        // colorplot is set to the rule the setter keeps: a count of 1 means a black and white
        // plot, and any other count means a colour plot.
        plt2blk.colorplot = r.colornb_before != 1;
        plt2blk.linecolor = 1;
        // A fill colour of 8 is what the reduction check moves. With 4 colours it becomes 3, and
        // with 1 or 3 colours it becomes 1. Line and text colour 1 stay valid for any count, so
        // they never warn here.
        plt2blk.fillcolor = 8;
        plt2blk.textcolor = 1;
        feed(r.input);
        std::int32_t colornba = r.given;
        // Each call runs inside ending_of, and every row expects std::nullopt from it.
        EXPECT_EQ(ending_of([&] { scolornb(colornba, r.inter); }), std::nullopt);
        EXPECT_EQ(take_output(), r.output);
        // The refused mode 6 returns its 9 untouched. Code 98 returns the 5 being worked on, while
        // the stored count stays at 18.
        EXPECT_EQ(colornba, r.returned);
        EXPECT_EQ(plt2blk.colornb, r.colornb);
        EXPECT_EQ(plt2blk.colorplot, r.colorplot);
        EXPECT_EQ(plt2blk.fillcolor, r.fillcolor);
        EXPECT_EQ(plt2blk.linecolor, 1);
        EXPECT_EQ(plt2blk.textcolor, 1);
    }
}

// With 3 colours, both the fill colour 8 and the text colour 6 are out of range. The fill colour
// warning comes first and resets it to 1, then the text colour warning resets it to 2. Line colour
// 1 produces no warning.
TEST_F(ColourSettersTest, ColourCountLoweredBelowTheTextColourCorrectsIt)
{
    plt2blk.textcolor = 6;
    std::int32_t colornba = 3;
    // Two empty lines, one for each of the two warnings.
    feed("\n\n");
    scolornb(colornba, 1);
    EXPECT_EQ(take_output(), kReduced + kFillColourWarning +
                                 lines({" trying to set color nb =      8", " when max color nb      =      3",
                                        " ===> RESET color nb    =      1"}) +
                                 kWarningTail + warning_head("stextcolor   ") +
                                 lines({" trying to set color nb =      6", " when max color nb      =      3",
                                        " ===> RESET color nb    =      2"}) +
                                 kWarningTail + kCheckingDone);
    EXPECT_EQ(plt2blk.fillcolor, 1);
    EXPECT_EQ(plt2blk.textcolor, 2);
    EXPECT_EQ(plt2blk.linecolor, 1);
}

// --- scolorrgb -----------------------------------------------------------------

const std::string kRowHead = menu_head(" @ subroutine scolorgb              v3.0 2020-10-12");
// Errors and warnings from scolorrgb carry the routine name scolorgb.
const std::string kRowError = error_head("scolorgb     ");
// An out-of-range component is reported under crevin, with a line naming scolorgb as the caller.
const std::string kCrevinWarning = warning_head("  crevin     ");

// One colour as the setter sees it: a name and red, green and blue percentages.
struct colour {
    std::string name;
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};

// Reads one row back from the stored table. Names are kept at 8 characters, so "Chartreuse g"
// comes back as "Chartreu".
colour stored_row(std::int32_t index)
{
    return {pltcharblk.colornam[index], plt2blk.red[index], plt2blk.green[index], plt2blk.blue[index]};
}

void expect_row(const colour& actual, const colour& expected)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.red, expected.red);
    EXPECT_EQ(actual.green, expected.green);
    EXPECT_EQ(actual.blue, expected.blue);
}

TEST_F(ColourSettersTest, SingleColourInEveryMode)
{
    struct row {
        const char* reason;
        std::int32_t inter;
        std::int32_t index;
        colour given;
        std::string input;
        std::string output;
        colour returned;  // the arguments afterwards (the name at its length of 12)
        colour row5;      // row 5 afterwards
        colour row7;
    };
    // cyan and yellow are rows 5 and 7 of the default table. The rows that touch neither one
    // expect them unchanged.
    const colour cyan{"Cyan    ", 0.0f, 100.0f, 100.0f};
    const colour yellow{"Yellow  ", 100.0f, 100.0f, 0.0f};
    // A 12-character name with red 150 and green -3, both outside 0..100, so mode 1 warns twice
    // and brings them to 100 and 0.
    const colour given{"Chartreuse g", 150.0f, -3.0f, 50.0f};
    const row rows[] = {
        {"components are brought into 0..100", 1, 5, given, "\n\n",
         kCrevinWarning +
             lines({" Problem in subroutine: scolorgb",
                    " red (%) =      150.000000 outside [        0.000000 ,      100.000000 ]",
                    " ==> RESET red (%) =      100.000000"}) +
             kWarningTail + kCrevinWarning +
             lines({" Problem in subroutine: scolorgb",
                    " green (%) =       -3.000000 outside [        0.000000 ,      100.000000 ]",
                    " ==> RESET green (%) =        0.000000"}) +
             kWarningTail,
         {"Chartreuse g", 100.0f, 0.0f, 50.0f}, {"Chartreu", 100.0f, 0.0f, 50.0f}, yellow},
        {"mode 5 makes a grey", 5, 7, given, "",
         kRowHead + lines({" INITIALIZING Color nb =   7 as 50% Grey"}), colour{"50% Grey    ", 50.0f, 50.0f, 50.0f},
         cyan, colour{"50% Grey", 50.0f, 50.0f, 50.0f}},
        {"mode 3 returns the stored row", 3, 7, given, "", "", colour{"Yellow      ", 100.0f, 100.0f, 0.0f}, cyan,
         yellow},
        {"index 19 is refused in any mode, arguments untouched", 5, 19, given, "\n",
         kRowError +
             lines({" trying to set color nb =  19", " When color index range = [0, 18]", " ===> NO ACTION"}) +
             kErrorTail,
         given, cyan, yellow},
        {"index -1 is refused before the mode", 9, -1, given, "\n",
         kRowError +
             lines({" trying to set color nb =  -1", " When color index range = [0, 18]", " ===> NO ACTION"}) +
             kErrorTail,
         given, cyan, yellow},
        {"mode 6 is refused", 6, 5, given, "\n",
         warning_head("scolorgb     ") +
             lines({" inter =   6", " Accepted range = [0,5]", " ===> NO ACTION"}) + kWarningTail,
         given, cyan, yellow},
    };
    // scolortable(5) restores the default table before each row, and its announcement is thrown
    // away.
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        scolortable(5);
        take_output();
        feed(r.input);
        colour arguments = r.given;
        EXPECT_EQ(ending_of([&] {
                      // The index check comes before the mode check. Index 19 is refused even in
                      // mode 5, and index -1 is refused even though mode 9 would be refused too.
                      // Only mode 6 with a valid index reaches the mode warning.
                      scolorrgb(r.index, arguments.name, arguments.red, arguments.green, arguments.blue, r.inter);
                  }),
                  std::nullopt);
        EXPECT_EQ(take_output(), r.output);
        // The arguments keep their own length. Mode 5 hands back "50% Grey" padded to 12
        // characters, while the table keeps 8.
        expect_row(arguments, r.returned);
        // Rows 5 and 7 are both checked to show that only the indexed row changes.
        expect_row(stored_row(5), r.row5);
        expect_row(stored_row(7), r.row7);
    }
}

// The menu on row 2 ("Red"), its name and components changed.
std::string row_menu(const std::string& new_name, const std::string& new_components)
{
    // new_name arrives already padded to the length of the name argument, while the current name
    // shows at its stored 8 characters. new_components is the row of three one-decimal percentages
    // that follows "new|".
    return kRowHead + lines({
                          "                SETTING COLOR               ",
                          kDashes,
                          " max nb of colors ... =  18",
                          " current nb of colors =  18",
                          kDashes,
                          " MODIFYING SETTING FOR COLOR INDEX =   2",
                          kDashes,
                          " Color name:",
                          " current = Red     ",
                          " new     = " + new_name,
                          " change new name........................20",
                          " -----------------------------------------",
                          " RGB components:",
                          "        |   red% | green% |  blue% |",
                          " current|  100.0 |    0.0 |    0.0 |",
                          "     new|" + new_components,
                          " change new rgb setting ................30",
                          kDashes,
                          " DO NOT APPLY NEW SETTINGS AND EXIT ....98",
                          " APPLY NEW SETTINGS AND EXIT ...........99",
                      }) +
           kMenuTail;
}

// The same edits are typed twice, ending once with 98 and once with 99. The arguments hold the
// edits both times, but only 99 writes them into row 2.
TEST_F(ColourSettersTest, SingleColourMenuAppliesOrCancels)
{
    // The typed name is echoed padded to 25 characters, which is the length of the name argument
    // below.
    const std::string name_prompt = prompt({" Enter new color name", " or return for default value", " Default = Red",
                                            " New value = Crimson and more         "});
    // Red and green are answered 90 and 10. The blue answer is empty, which keeps the default 0,
    // echoed as 0.000000E+00.
    const std::string red_prompts =
        prompt({" Enter red component (%)", " inside  [   0.00, 100.00]", " or return for default value",
                " Default =  100.00", " New value =   90.0000    "}) +
        prompt({" Enter green component (%)", " inside  [   0.00, 100.00]", " or return for default value",
                " Default =    0.00", " New value =   10.0000    "}) +
        prompt({" Enter blue component (%)", " inside  [   0.00, 100.00]", " or return for default value",
                " Default =    0.00", " New value =  0.000000E+00"});
    for (const auto& [last_code, stored] :
         {std::pair{"98", colour{"Red     ", 100.0f, 0.0f, 0.0f}}, std::pair{"99", colour{"Crimson ", 90.0f, 10.0f, 0.0f}}}) {
        SCOPED_TRACE(last_code);
        // Code 20 asks for the name and code 30 asks for the three components, in that order,
        // before the closing code.
        feed(lines({"20", "Crimson and more", "30", "90", "10", "", last_code}));
        // 25 blanks set the width at which the name is echoed and handed back.
        colour arguments{std::string(25, ' '), 0.0f, 0.0f, 0.0f};
        EXPECT_EQ(ending_of([&] {
                      scolorrgb(2, arguments.name, arguments.red, arguments.green, arguments.blue, 2);
                  }),
                  std::nullopt);
        const std::string changed_name = "Crimson and more         ";
        EXPECT_EQ(take_output(),
                  row_menu("Red                      ", "  100.0 |    0.0 |    0.0 |") + choice_prompt("           20") +
                      name_prompt + row_menu(changed_name, "  100.0 |    0.0 |    0.0 |") + choice_prompt("           30") +
                      red_prompts + row_menu(changed_name, "   90.0 |   10.0 |    0.0 |") +
                      choice_prompt("           " + std::string(last_code)));
        expect_row(arguments, {changed_name, 90.0f, 10.0f, 0.0f});
        // With 98 row 2 stays the default Red, and with 99 it becomes "Crimson " at 90, 10 and 0,
        // its name cut to 8 characters.
        expect_row(stored_row(2), stored);
    }
}

// Mode 4 first stores and announces the 50% grey, then opens the menu with the grey as both
// current and new. The empty answer takes the default 99.
TEST_F(ColourSettersTest, SingleColourModeFourAnnouncesTheGreyThenOpensTheMenuOnIt)
{
    feed("\n");
    colour arguments{std::string(12, ' '), 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(ending_of([&] { scolorrgb(2, arguments.name, arguments.red, arguments.green, arguments.blue, 4); }),
              std::nullopt);
    EXPECT_EQ(take_output(), kRowHead + lines({" INITIALIZING Color nb =   2 as 50% Grey"}) +
                                 row_menu("50% Grey    ", "   50.0 |   50.0 |   50.0 |") +
                                 choice_prompt("           99"));
    expect_row(arguments, {"50% Grey    ", 50.0f, 50.0f, 50.0f});
    // The table keeps the name at 8 characters, while the 12-character argument gets it padded.
    expect_row(stored_row(2), {"50% Grey", 50.0f, 50.0f, 50.0f});
}

}  // namespace
