/*
 * Tests scolortable: the default 19-row table it stores at start-up, which modes act, its menu and
 * the codes that lead to the count and single-colour menus, and reading a colour table file
 * through code 300. ColourTableTest writes each file into the working directory and removes it
 * when the test ends. A file holds a count followed by records of index, red, green, blue and
 * name. For each file case, the test cuts the report out of the transcript between the file
 * dialogue and the last redisplay of the table, then checks the count, the colour flag, and the
 * listed rows.
 */
#include "plot/plt_lib/colour_table.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "gral/text.h"
#include "plot/plt_lib/colour_setters.h"
#include "plot/plt_lib/tests/attribute_fixture.h"

namespace {

// Keeps the names of the files it wrote so that its destructor can remove them, even after a
// failed expectation.
class ColourTableTest : public AttributeTest {
protected:
    ~ColourTableTest() override
    {
        // std::remove only returns an error for a missing file, so the result is not checked.
        for (const std::string& name : files_) std::remove(name.c_str());
    }

    // A colour table file in the working directory, removed after the test.
    void write_file(const std::string& name, const std::string& content)
    {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before scolortable opens it.
        std::ofstream(name) << content;
        files_.push_back(name);
    }

private:
    std::vector<std::string> files_;
};

const std::string kTableHead = menu_head(" @ subroutine scolortable           v1.6 2020-10-14");
const std::string kTableError = error_head("  scolortable");
const std::string kRowError = error_head("scolorgb     ");

// The file dialogue of code 300 answered with a file name.
std::string file_dialogue(const std::string& default_name, const std::string& name)
{
    // The typed name is echoed padded to 250 columns. The default is " " the first time a file is
    // asked for, and the name typed last time after a failed open.
    return menu_head(" @ subroutine opef2                 v5.1 2022-08-01") +
           lines({" OPENING color table input FILE"}) + kMenuTail +
           prompt({" Enter color table input file name", " or return for default value", " Default = " + default_name,
                   " New value = " + blank_padded(name, 250)});
}

// colours is a 5-column field with the number of colours the file declared, for example "    3".
// The "up to" line always shows 18.
std::string read_summary(const std::string& name, const std::string& colours)
{
    return kTableHead +
           lines({" Input file " + name + " is closed", " Could read up to:   18 DATA",
                  " Actually read   :" + colours + " DATA"}) +
           kMenuTail;
}

// end_of_file adds the line about the file ending too soon. line_number is a 4-column field
// holding the file line at which reading stopped.
std::string unread_record(bool end_of_file, const std::string& line_number, const std::string& name)
{
    return kTableError + (end_of_file ? lines({" END OF FILE REACHED UNEXPECTEDLY"}) : "") +
           lines({" WHILE READING LINE NUMBER  " + line_number, " Input file " + name + " is closed"}) + kErrorTail;
}

// A colour record refused because a component is not a finite number (an
// overflowing one included).
std::string unfinished_record(const std::string& line_number)
{
    // Printed once for each refused record. Reading then goes on with the next line.
    return kTableError +
           lines({" WHILE READING LINE NUMBER  " + line_number, " red, green and blue must be finite numbers",
                  " ===> NO ACTION"}) +
           kErrorTail;
}

// The fill colour is always 8, because the file loop sets it before each row. max and reset are
// 7-column fields, for example max 3 leads to a reset to 1.
std::string reduced_with_fill_colour(const std::string& max, const std::string& reset)
{
    return lines({" The nb of colors has been reduced", " ==> checking current set up versus new max"}) +
           warning_head("  sfillcolor ") +
           lines({" trying to set color nb =      8", " when max color nb      =" + max,
                  " ===> RESET color nb    =" + reset}) +
           kWarningTail + lines({" ==> checking done"});
}

struct colour_row {
    std::int32_t index;
    std::string name;
    float red, green, blue;
};

// Checks only the rows listed, so a case names the rows it changes plus a few it expects to stay
// the same.
void expect_rows(const std::vector<colour_row>& rows)
{
    for (const colour_row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(pltcharblk.colornam[row.index], row.name);
        EXPECT_EQ(plt2blk.red[row.index], row.red);
        EXPECT_EQ(plt2blk.green[row.index], row.green);
        EXPECT_EQ(plt2blk.blue[row.index], row.blue);
    }
}

// The table that scolortable(5) stores: 19 rows, 0 to 18, with names at 8 characters and
// components in percent.
const std::vector<colour_row> kDefaultRows = {
    {0, "White-bk", 100.0f, 100.0f, 100.0f}, {1, "Black   ", 0.0f, 0.0f, 0.0f},
    {2, "Red     ", 100.0f, 0.0f, 0.0f},     {3, "Green   ", 0.0f, 100.0f, 0.0f},
    {4, "Blue    ", 0.0f, 0.0f, 100.0f},     {5, "Cyan    ", 0.0f, 100.0f, 100.0f},
    {6, "Magenta ", 100.0f, 0.0f, 100.0f},   {7, "Yellow  ", 100.0f, 100.0f, 0.0f},
    {8, "Grey20  ", 80.0f, 80.0f, 80.0f},    {9, "Grey30  ", 70.0f, 70.0f, 70.0f},
    {10, "Grey40  ", 60.0f, 60.0f, 60.0f},   {11, "Grey50  ", 50.0f, 50.0f, 50.0f},
    {12, "Grey70  ", 30.0f, 30.0f, 30.0f},   {13, "Orange  ", 100.0f, 50.0f, 0.0f},
    {14, "Chartreu", 50.0f, 100.0f, 0.0f},   {15, "Spring G", 0.0f, 100.0f, 50.0f},
    {16, "Azure   ", 0.0f, 50.0f, 100.0f},   {17, "Violet  ", 50.0f, 0.0f, 100.0f},
    {18, "Rose    ", 100.0f, 0.0f, 50.0f},
};

TEST_F(ColourTableTest, StartUpStoresTheDefaultTableWithSixLines)
{
    // Both records are cleared, so every value checked must come from scolortable itself.
    plt2blk = plt2blk_record{};
    pltcharblk = pltcharblk_record{};
    scolortable(5);
    EXPECT_EQ(take_output(), kTableHead + lines({
                                              " INITIALIZING COLOR TABLE WITH 19 COLORS",
                                              " 0/1         : BKG,WHITE / FRG,BLACK",
                                              " 2/3/4/5/6/7 : R/G/B/C/M/Y",
                                              " 8/9/10/11/12: GREY 20/30/40/50/70 %",
                                              " 13/14/15    : Orange/C Green/S Green",
                                              " 16/17/18    : Azure/Violet/Pink",
                                          }));
    EXPECT_EQ(plt2blk.colornb, 18);
    EXPECT_TRUE(plt2blk.colorplot);
    expect_rows(kDefaultRows);
}

// Modes 1, 3, 7 and -1 are all odd. They print nothing, and the value 42 placed in red[3] survives
// them.
TEST_F(ColourTableTest, OddModesDoNothing)
{
    plt2blk.red[3] = 42.0f;
    for (std::int32_t inter : {1, 3, 7, -1}) {
        scolortable(inter);
        EXPECT_EQ(take_output(), "") << inter;
    }
    EXPECT_EQ(plt2blk.red[3], 42.0f);
}

TEST_F(ColourTableTest, MenuShowsTheUsableRowsAndLeavesOnAnEmptyAnswer)
{
    const std::string table_top = kTableHead + lines({" SETTING COLOR TABLE", kDashes});
    const std::string table_bottom =
        lines({" set 1 rgb color ..............200", " read color table from file ...300", kDashes,
               " EXIT ..........................99"}) +
        kMenuTail;
    plt2blk.fillcolor = 1;  // no reduction warning
    std::int32_t three = 3;
    // Mode 1 stores the count 3 without a menu, so the table menu shows only rows 0 to 3.
    scolornb(three, 1);
    take_output();
    // 12.25 is shown with one decimal as 12.2.
    plt2blk.red[0] = 12.25f;  // shown rounded to one decimal
    feed("\n");
    // Mode -2 is even, so it shows the menu. The empty answer takes the default 99 and leaves.
    EXPECT_EQ(ending_of([] { scolortable(-2); }), std::nullopt);
    EXPECT_EQ(take_output(), table_top + lines({
                                             " Current nb of colors:    3",
                                             kDashes,
                                             " |index|      name|   red% | green% |  blue% |",
                                             " |   0 |  White-bk|   12.2 |  100.0 |  100.0 |",
                                             " |   1 |  Black   |    0.0 |    0.0 |    0.0 |",
                                             " |   2 |  Red     |  100.0 |    0.0 |    0.0 |",
                                             " |   3 |  Green   |    0.0 |  100.0 |    0.0 |",
                                             kDashes,
                                             " change nb of colors ..........100    3",
                                         }) + table_bottom +
                                 choice_prompt("           99"));

    // Mode 4 restores the default table before its menu.
    feed("\n");
    // Mode 4 stores and announces the default table, then opens the menu. The prefix check below
    // takes the output up to the menu title.
    EXPECT_EQ(ending_of([] { scolortable(4); }), std::nullopt);
    const std::string output = take_output();
    EXPECT_EQ(output.substr(0, output.find(" SETTING COLOR TABLE")),
              kTableHead + lines({" INITIALIZING COLOR TABLE WITH 19 COLORS", " 0/1         : BKG,WHITE / FRG,BLACK",
                                  " 2/3/4/5/6/7 : R/G/B/C/M/Y", " 8/9/10/11/12: GREY 20/30/40/50/70 %",
                                  " 13/14/15    : Orange/C Green/S Green", " 16/17/18    : Azure/Violet/Pink"}) +
                  kTableHead);
    // Row 18 is listed again because restoring the default table also brought the count back to
    // 18.
    EXPECT_NE(output.find(" |  18 |  Rose    |  100.0 |    0.0 |   50.0 |\n"), std::string::npos);
    expect_rows(kDefaultRows);
}

// Code 100 leads to the scolornb menu and code 200 asks for an index before opening that row's
// menu. Leaving them with 99 and 98 changes neither the count nor any row.
TEST_F(ColourTableTest, MenuCodesReachTheCountAndSingleColourMenus)
{
    // 100: the count menu on the present number, left with 99; 200: an index,
    // then the colour menu of that row, left with 98; 99 ends.
    feed(lines({"100", "", "200", "2", "98", ""}));
    EXPECT_EQ(ending_of([] { scolortable(2); }), std::nullopt);
    const std::string output = take_output();
    EXPECT_NE(output.find(" @ subroutine scolornb              v1.6 2020-10-14\n"), std::string::npos);
    EXPECT_NE(output.find(prompt({" Enter index of color to modify", " inside  [0,18]", " New value =             2"})),
              std::string::npos);
    EXPECT_NE(output.find(" MODIFYING SETTING FOR COLOR INDEX =   2\n"), std::string::npos);
    EXPECT_EQ(plt2blk.colornb, 18);
    expect_rows(kDefaultRows);
}

// --- the colour table file -------------------------------------------------------

TEST_F(ColourTableTest, ColourTableFileRoundTrips)
{
    struct row {
        const char* reason;
        std::string file;
        std::string content;
        std::string pauses;
        std::string report;  // between the file dialogue and the table shown again
        std::int32_t colornb;
        std::vector<colour_row> rows;
    };
    const row rows[] = {
        {"a good file lowers the count and sets four rows", "ctab_good.txt",
         "3\n0 100 100 100 White\n1 0 0 0 Ink\n2 90 10 0 Crimson\n3 0 0 50 Navy\n", "\n",
         reduced_with_fill_colour("      3", "      1") + read_summary("ctab_good.txt", "    3"), 3,
         {{0, "White   ", 100.0f, 100.0f, 100.0f},
          {1, "Ink     ", 0.0f, 0.0f, 0.0f},
          {2, "Crimson ", 90.0f, 10.0f, 0.0f},
          {3, "Navy    ", 0.0f, 0.0f, 50.0f},
          {4, "Blue    ", 0.0f, 0.0f, 100.0f}}},
        {"free format: commas, quotes, records over lines, any order, the later record wins", "ctab_free.txt",
         "18\n"
         "5,0,0,0,'Black ink'\n"
         "6 50\n 25 , 75 \"Sky, blue/grey\" ignored\n"
         "7 1e1 2.5E+1 3.D1 'Three words here'\n"
         "5 1 2 3 Again\n"
         "8 10 20 30 a\n9 10 20 30 b\n10 10 20 30 c\n11 10 20 30 d\n12 10 20 30 e\n13 10 20 30 f\n"
         "14 10 20 30 g\n15 10 20 30 h\n16 10 20 30 i\n17 10 20 30 j\n18 10 20 30 k\n2 10 20 30 l\n"
         "3 10 20 30 m\n4 10 20 30 n\n17 10 20 30 j2\n",
         "", read_summary("ctab_free.txt", "   18"), 18,
         {{0, "White-bk", 100.0f, 100.0f, 100.0f},
          {1, "Black   ", 0.0f, 0.0f, 0.0f},
          {5, "Again   ", 1.0f, 2.0f, 3.0f},
          {6, "Sky, blu", 50.0f, 25.0f, 75.0f},
          {7, "Three wo", 10.0f, 25.0f, 30.0f},
          {17, "j2      ", 10.0f, 20.0f, 30.0f},
          {18, "k       ", 10.0f, 20.0f, 30.0f}}},
        {"a count of 25 is corrected to 18 and reading goes on", "ctab_many.txt",
         "25\n0 1 1 1 a\n1 1 1 1 b\n2 1 1 1 c\n3 1 1 1 d\n4 1 1 1 e\n5 1 1 1 f\n6 1 1 1 g\n7 1 1 1 h\n"
         "8 1 1 1 i\n9 1 1 1 j\n10 1 1 1 k\n11 1 1 1 l\n12 1 1 1 m\n13 1 1 1 n\n14 1 1 1 o\n15 1 1 1 p\n"
         "16 1 1 1 q\n17 1 1 1 r\n18 2 3 4 s\n",
         "\n",
         warning_head("scolornb     ") +
             lines({" trying to set nb of color  =  25", " max nb of color  =  18", " ===> RESET nb of color =  18"}) +
             kWarningTail + read_summary("ctab_many.txt", "   18"),
         18, {{0, "a       ", 1.0f, 1.0f, 1.0f}, {18, "s       ", 2.0f, 3.0f, 4.0f}}},
        {"a file that ends after its count keeps the count only", "ctab_short.txt", "3\n", "\n\n",
         reduced_with_fill_colour("      3", "      1") + unread_record(true, "   2", "ctab_short.txt"), 3,
         {kDefaultRows[0], kDefaultRows[1], kDefaultRows[2], kDefaultRows[3]}},
        {"the end of the file in mid-record keeps the records before", "ctab_cut.txt",
         "2\n0 90 90 90 Paper\n1 10 20\n", "\n\n",
         reduced_with_fill_colour("      2", "      2") + unread_record(true, "   3", "ctab_cut.txt"), 2,
         {{0, "Paper   ", 90.0f, 90.0f, 90.0f}, kDefaultRows[1]}},
        {"a letter for the count changes nothing", "ctab_letter.txt", "x\n0 1 1 1 a\n", "\n",
         unread_record(false, "   1", "ctab_letter.txt"), 18, kDefaultRows},
        {"a value that is not a number stops at its record", "ctab_bad.txt", "18\n0 50 50 50 Grey\n1 1 abc 1 X\n",
         "\n", unread_record(false, "   3", "ctab_bad.txt"), 18,
         {{0, "Grey    ", 50.0f, 50.0f, 50.0f}, kDefaultRows[1]}},
        {"an index above the count is refused and its record counts", "ctab_index.txt",
         "3\n0 100 100 100 W\n12 1 2 3 X\n2 1 2 3 Two\n3 4 5 6 Three\n", "\n\n",
         reduced_with_fill_colour("      3", "      1") + kRowError +
             lines({" trying to set color nb =  12", " When color index range = [0,  3]", " ===> NO ACTION"}) +
             kErrorTail + read_summary("ctab_index.txt", "    3"),
         3,
         {{0, "W       ", 100.0f, 100.0f, 100.0f},
          kDefaultRows[1],
          {2, "Two     ", 1.0f, 2.0f, 3.0f},
          {3, "Three   ", 4.0f, 5.0f, 6.0f},
          {12, "Grey70  ", 30.0f, 30.0f, 30.0f}}},
        {"components that are not finite numbers refuse their record", "ctab_nan.txt",
         "18\n0 100 100 100 W\n1 nan 0 0 B\n2 0 0 inf R\n3 0 -Infinity 0 G\n"
         "4 1e39 1 1 a\n5 1 1 1 a\n6 1 1 1 a\n7 1 1 1 a\n8 1 1 1 a\n9 1 1 1 a\n10 1 1 1 a\n11 1 1 1 a\n"
         "12 1 1 1 a\n13 1 1 1 a\n14 1 1 1 a\n15 1 1 1 a\n16 1 1 1 a\n17 1 1 1 a\n18 1 1 1 a\n",
         "\n\n\n\n",
         unfinished_record("   3") + unfinished_record("   4") + unfinished_record("   5") +
             unfinished_record("   6") + read_summary("ctab_nan.txt", "   18"),
         18,
         {{0, "W       ", 100.0f, 100.0f, 100.0f}, kDefaultRows[1], kDefaultRows[2], kDefaultRows[3], kDefaultRows[4],
          {5, "a       ", 1.0f, 1.0f, 1.0f}}},
    };
    // The table menu is shown again after the read, so the last occurrence of its title marks the
    // end of the report.
    const std::string shown_again = kTableHead + lines({" SETTING COLOR TABLE"});
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        // Each case starts from the default table with count 18 and fill colour 8, which makes
        // every reduction report predictable.
        scolortable(5);
        plt2blk.fillcolor = 8;
        take_output();
        write_file(r.file, r.content);
        // The input is code 300, the file name, one empty line for each pause the report makes,
        // and then 99 to leave.
        feed("300\n" + r.file + "\n" + r.pauses + "99\n");
        EXPECT_EQ(ending_of([] { scolortable(2); }), std::nullopt);
        const std::string output = take_output();
        // No file has been named before in this run, so the dialogue offers " " as the default.
        const std::string dialogue = file_dialogue(" ", r.file);
        const std::size_t after_dialogue = output.find(dialogue);
        ASSERT_NE(after_dialogue, std::string::npos);
        const std::size_t report_start = after_dialogue + dialogue.size();
        const std::size_t report_end = output.rfind(shown_again);
        ASSERT_GE(report_end, report_start);
        // Worked cases: a count of 3 with records for rows 0 to 3 lowers the count, resets fill
        // colour 8 to 1, and leaves row 4 as Blue. In the free-format file, 3.D1 reads as 30, the
        // later record for index 5 wins, and text after a quoted name is ignored. An index of 12
        // with a count of 3 is refused and row 12 keeps Grey70. The values nan, inf, -Infinity and
        // 1e39 each refuse their record.
        EXPECT_EQ(output.substr(report_start, report_end - report_start), r.report);
        EXPECT_EQ(plt2blk.colornb, r.colornb);
        // The colour flag has to follow the count the file left behind, whether the read finished
        // or stopped part way.
        EXPECT_EQ(plt2blk.colorplot, r.colornb != 1);
        expect_rows(r.rows);
    }
}

TEST_F(ColourTableTest, MissingColourTableFileIsAskedForAgain)
{
    // The file that is found declares 1 colour, so the plot becomes black and white and fill
    // colour 8 is reset to 1.
    write_file("ctab_found.txt", "1\n0 100 100 100 W\n1 0 0 0 K\n");
    feed(lines({"300", "ctab_absent.txt", "", "ctab_found.txt", "", "", "99"}));
    EXPECT_EQ(ending_of([] { scolortable(2); }), std::nullopt);
    const std::string output = take_output();
    // When the open fails, opef2 warns and retries on the same unit. The second dialogue offers
    // the failed name as its default.
    const std::string expected =
        file_dialogue(" ", "ctab_absent.txt") + warning_head("opef2        ") +
        lines({" COULD NOT OPEN color table input FILE", " File name = " + blank_padded("ctab_absent.txt", 250),
               " for unit =   20", " ===> RETRYING"}) +
        kWarningTail + file_dialogue("ctab_absent.txt", "ctab_found.txt") +
        reduced_with_fill_colour("      1", "      1") + read_summary("ctab_found.txt", "    1");
    EXPECT_NE(output.find(expected), std::string::npos) << output;
    EXPECT_EQ(plt2blk.colornb, 1);
    EXPECT_FALSE(plt2blk.colorplot);
}

}  // namespace
