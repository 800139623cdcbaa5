/*
 * Tests the list-directed reader and the item parsers it rests on, in three settings: single items
 * parsed from strings, a list_reader over a given text, and a list_reader on a channel. Channel 5
 * reads the console that ConsoleTest feeds, and channel 20 reads a temporary file. Table-driven
 * cases pair each input with the expected read_status and value. A sentinel placed in the variable
 * beforehand shows when a read left it alone. Console tests also check that the end of input ends
 * the run with status 255, printing its transcript once, and that pending console output is
 * flushed before each read.
 */
#include "gral/reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <streambuf>
#include <vector>

#include "gral/channels.h"
#include "gral/write.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

using textio::list_reader;
using textio::read_status;

// Expected values for the special forms; NaN can only be compared through same_float.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Equal as stored floats: NaN matches NaN, and the sign of a zero counts.
bool same_float(float a, float b)
{
    // NaN never equals anything under ==, so two NaNs match on isnan alone; sign and payload are
    // ignored, which lets "-NaN" expect kNaN.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // Under == alone 0.0f equals -0.0f; signbit tells them apart, so "-0" must really give -0.0f.
    return a == b && std::signbit(a) == std::signbit(b);
}

// ---------------------------------------------------------------- items

struct integer_case {
    const char* item;
    bool readable;
    // Read only when readable is true; otherwise the loop expects the sentinel instead.
    std::int32_t value;
};

TEST(ParseIntegerItem, SignAndDigitsWithinThe32BitRange)
{
    // Covers both ends of the int32 range and shows that out-of-range items are rejected, not
    // wrapped; any character that is not a sign or digit makes the item unreadable.
    const integer_case cases[] = {
        {"12", true, 12},
        {"+7", true, 7},
        {"-0", true, 0},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"000000000000000000002147483647", true, 2147483647},  // leading zeros do not count
        {"2147483648", false, 0},                               // never wrapped
        {"-2147483649", false, 0},
        {"4294967308", false, 0},              // wraps to 12 in 32 bits
        {"99999999999999999999999", false, 0},  // would overflow 64 bits too
        {"12abc", false, 0},
        {"1.5", false, 0},
        {"abc", false, 0},
        {"1e3", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {"+-1", false, 0},
        {"1-", false, 0},
        {"0x1A", false, 0},
        {"'5'", false, 0},
    };
    for (const auto& c : cases) {
        // -99 is a sentinel that no readable case expects, so a failed parse must leave v
        // untouched.
        std::int32_t v = -99;
        // The item is streamed into the failure message because one test runs every case.
        EXPECT_EQ(textio::parse_integer_item(c.item, v), c.readable) << '"' << c.item << '"';
        EXPECT_EQ(v, c.readable ? c.value : -99) << '"' << c.item << '"';
    }
}

struct real_case {
    const char* item;
    bool readable;
    float value;
};

TEST(ParseRealItem, MantissaExponentAndSpecialForms)
{
    const real_case cases[] = {
        {"1.5e3", true, 1500.0f},
        {"1.5d3", true, 1500.0f},
        {"1.5Q3", true, 1500.0f},
        {"1.5q3", true, 1500.0f},
        {"1.5D+3", true, 1500.0f},
        {"-2.5E-1", true, -0.25f},
        {"1.5+3", true, 1500.0f},  // a bare sign introduces the exponent
        {"1.5-3", true, 1.5e-3f},
        {"-5-1", true, -0.5f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"+7", true, 7.0f},
        {"42", true, 42.0f},
        {"0.1", true, 0.1f},
        {"-0", true, -0.0f},
        {"0e999999999999", true, 0.0f},
        {"1e0000000000000000000005", true, 1e5f},
        {"1.2.3", false, 0.0f},
        {"e5", false, 0.0f},
        {"E", false, 0.0f},
        {"+", false, 0.0f},
        {".", false, 0.0f},
        {"-.", false, 0.0f},
        {".e5", false, 0.0f},
        {"", false, 0.0f},
        {"1.5e", false, 0.0f},   // an exponent needs digits
        {"1.5e+", false, 0.0f},
        {"1.5+", false, 0.0f},
        {"1.5e3.0", false, 0.0f},
        {"1.5e3x", false, 0.0f},
        {"1.5x", false, 0.0f},
        {"1,5", false, 0.0f},
        {"0x10", false, 0.0f},
        {"abc", false, 0.0f},
        {"--1", false, 0.0f},
        {"1e+-3", false, 0.0f},
        // Beginning, after the sign, with I or N.
        {"N", true, kNaN},
        {"nan", true, kNaN},
        {"-NaN", true, kNaN},
        {"no", true, kNaN},
        {"Inf", true, kInf},
        {"-infinity", true, -kInf},
        {"+I", true, kInf},
    };
    for (const auto& c : cases) {
        float v = -99.0f;
        EXPECT_EQ(textio::parse_real_item(c.item, v), c.readable) << '"' << c.item << '"';
        // Unreadable items must keep -99; readable ones must match bit for bit, sign of zero
        // included.
        EXPECT_TRUE(same_float(v, c.readable ? c.value : -99.0f)) << '"' << c.item << "\" gave " << v;
    }
}

TEST(ParseRealItem, RoundsTheDecimalValueToFloatOnce)
{
    // The float right after 1.0f, one unit in the last place above it.
    const float above_one = std::nextafter(1.0f, 2.0f);
    const float largest = std::numeric_limits<float>::max();
    const float smallest = std::numeric_limits<float>::denorm_min();
    // Each decimal string must round straight to the nearest float. Going through double first
    // would round twice and go wrong on the near-midpoint cases.
    const real_case cases[] = {
        // Just above the midpoint between 1 and the next float: through a
        // double it would land on the midpoint and round to even, to 1.
        {"1.0000000596046447753906251", true, above_one},
        {"1.0000000596046447753906249", true, 1.0f},
        {"16777217", true, 16777216.0f},  // a tie goes to even
        {"16777219", true, 16777220.0f},
        {"3.4028235e38", true, largest},
        {"3.4028235677973366e38", true, largest},  // just below the midpoint to 2^128
        {"3.40282356779733661637539395458142568448e38", true, kInf},  // the midpoint rounds to even: over
        {"1e39", true, kInf},
        {"-1e39", true, -kInf},
        {"1e999999999999999999999", true, kInf},
        {"0.000000000000000000000000000000000000000000000000001e60", true, 1e9f},
        {"1e-45", true, smallest},
        {"7.1e-46", true, smallest},
        {"7e-46", true, 0.0f},  // below half the smallest subnormal
        {"1e-50", true, 0.0f},
        {"-1e-50", true, -0.0f},
        {"1e-999999999999999999999", true, 0.0f},
        {"1.1754942e-38", true, 1.1754942e-38f},  // a subnormal, exactly rounded
    };
    for (const auto& c : cases) {
        float v = -99.0f;
        EXPECT_EQ(textio::parse_real_item(c.item, v), c.readable) << '"' << c.item << '"';
        // Every case here is readable, so the expected value is always c.value.
        EXPECT_TRUE(same_float(v, c.value)) << '"' << c.item << "\" gave " << v;
    }
}

// ----------------------------------------------------- items of one text

// One value read from a text, such as a prompt's answer.
struct answer_case {
    const char* text;
    read_status status;
    // -1 also stands for a null, which reads ok but leaves the variable unchanged.
    std::int32_t value;  // -1: the variable kept its value
    // Shown in a failure message to name the case.
    const char* why;
};

TEST(ListReaderOnText, FirstItemOfAnAnswer)
{
    // Blank, tab, comma and slash end an item. A comma or slash where an item would begin is a
    // null. Text with no item at all is end_of_file.
    const answer_case cases[] = {
        {"12 34", read_status::ok, 12, "a blank ends the item"},
        {"12,34", read_status::ok, 12, "a comma ends the item"},
        {"12/34", read_status::ok, 12, "a slash ends the item"},
        {"12\t34", read_status::ok, 12, "a tab ends the item"},
        {" \t 12   ", read_status::ok, 12, "blanks and tabs before the item"},
        {"-8                  ", read_status::ok, -8, "a padded answer"},
        {",5", read_status::ok, -1, "a comma where the item would begin: null"},
        {"  , 5", read_status::ok, -1, "a comma after blanks: null"},
        {"/", read_status::ok, -1, "a slash ends the list"},
        {" / 5", read_status::ok, -1, "a slash after blanks"},
        {"12abc", read_status::bad_item, -1, "letters after digits"},
        {"1.5", read_status::bad_item, -1, "a real for an integer"},
        {"abc", read_status::bad_item, -1, "letters"},
        {"12;34", read_status::bad_item, -1, "a semicolon separates nothing"},
        {"", read_status::end_of_file, -1, "no item"},
        {"    ", read_status::end_of_file, -1, "blanks only"},
    };
    for (const auto& c : cases) {
        // The sentinel is -1, so a null or a failed read shows up as -1 in the table.
        std::int32_t v = -1;
        // A list_reader built from a string reads that text, not a channel.
        list_reader reader(c.text);
        EXPECT_EQ(reader.read(v), c.status) << c.why;
        EXPECT_EQ(v, c.value) << c.why;
    }
}

TEST(ListReaderOnText, RealAnswers)
{
    const struct {
        const char* text;
        read_status status;
        float value;  // -1: the variable kept its value
    } cases[] = {
        {"1.5+3 7", read_status::ok, 1500.0f},
        {"-2.5E-1,", read_status::ok, -0.25f},
        {"Inf/", read_status::ok, kInf},
        {"nan(0x1)", read_status::ok, kNaN},
        {",", read_status::ok, -1.0f},
        {"1.2.3", read_status::bad_item, -1.0f},
        {"+ 5", read_status::bad_item, -1.0f},
    };
    for (const auto& c : cases) {
        float v = -1.0f;
        list_reader reader(c.text);
        EXPECT_EQ(reader.read(v), c.status) << c.text;
        EXPECT_TRUE(same_float(v, c.value)) << c.text << " gave " << v;
    }
}

// Several values read in turn by one reader, as one read statement does.
struct sequence_case {
    const char* text;
    // statuses and values run in step: read i is checked against both entries at i.
    std::vector<read_status> statuses;
    std::vector<std::int32_t> values;  // -1: the variable kept its value
    const char* why;
};

TEST(ListReaderOnText, SeparatorsNullsAndSlash)
{
    using enum read_status;
    const sequence_case cases[] = {
        {"1 2 3", {ok, ok, ok}, {1, 2, 3}, "blanks"},
        {"1,2 , 3", {ok, ok, ok}, {1, 2, 3}, "a comma with or without blanks around it"},
        {"1\t2,\t3", {ok, ok, ok}, {1, 2, 3}, "tabs"},
        {"1,,3", {ok, ok, ok}, {1, -1, 3}, "two commas in a row: a null"},
        {"1, ,3", {ok, ok, ok}, {1, -1, 3}, "blanks between two commas: a null"},
        {",,3", {ok, ok, ok}, {-1, -1, 3}, "two leading commas: two nulls"},
        {"1 /3", {ok, ok, ok}, {1, -1, -1}, "a slash ends the list for every later read"},
        {"1,/", {ok, ok, ok}, {1, -1, -1}, "a slash after a comma"},
        {"1/", {ok, ok}, {1, -1}, "a slash right after an item"},
        {"1 2", {ok, ok, end_of_file}, {1, 2, -1}, "the text runs out"},
        {"1,", {ok, end_of_file}, {1, -1}, "a trailing comma only separates"},
        {"x 5", {bad_item, end_of_file}, {-1, -1}, "a bad item drops the rest of the text"},
        {"5 x 6", {ok, bad_item, end_of_file}, {5, -1, -1}, "a bad item later on"},
    };
    for (const auto& c : cases) {
        // One reader serves all the reads of a case and keeps its position, so a slash or a bad
        // item also affects every later read.
        list_reader reader(c.text);
        for (std::size_t i = 0; i < c.statuses.size(); ++i) {
            // v is reset before each read, so a -1 in values means that read left it alone.
            std::int32_t v = -1;
            EXPECT_EQ(reader.read(v), c.statuses[i]) << c.why << ", read " << i;
            EXPECT_EQ(v, c.values[i]) << c.why << ", read " << i;
        }
    }
}

TEST(ListReaderOnText, TextItems)
{
    const struct {
        const char* text;
        std::size_t length;
        read_status status;
        // The stars fill a field whose length is the string's size.
        const char* field;  // "*****...": kept as it was
    } cases[] = {
        {"Grey20 5", 8, read_status::ok, "Grey20  "},
        {"Chartreuse", 8, read_status::ok, "Chartreu"},
        {"'Spring Green' 1", 8, read_status::ok, "Spring G"},
        {"'a,b/c d'", 10, read_status::ok, "a,b/c d   "},
        {"'it''s'", 6, read_status::ok, "it's  "},
        {"\"say \"\"hi\"\"\"", 10, read_status::ok, "say \"hi\"  "},
        {"\"it's\"", 6, read_status::ok, "it's  "},
        {"''", 3, read_status::ok, "   "},
        {"'red',5", 5, read_status::ok, "red  "},
        {"red,blue", 5, read_status::ok, "red  "},
        {",red", 5, read_status::ok, "*****"},
        {"/", 5, read_status::ok, "*****"},
        {"'red'x", 5, read_status::bad_item, "*****"},
        {"'red", 5, read_status::end_of_file, "*****"},
        {"   ", 5, read_status::end_of_file, "*****"},
    };
    for (const auto& c : cases) {
        // The string's size is the field length: the item is cut or blank-padded to it. Stars
        // still in place show the field was not written.
        std::string field(c.length, '*');
        list_reader reader(c.text);
        EXPECT_EQ(reader.read(field), c.status) << c.text;
        EXPECT_EQ(field, c.field) << c.text;
    }
}

// ------------------------------------------------------- the console

using ReaderOnConsole = ConsoleTest;

TEST_F(ReaderOnConsole, NumberSkipsEmptyAndBlankLinesAndDropsTheRestOfItsLine)
{
    // Empty, blank and tab-only lines hold no item and are skipped while an item is sought.
    feed(lines({"", "   ", "\t", "12 34", "56"}));
    std::int32_t first = 0;
    std::int32_t second = 0;
    // Each temporary list_reader is one read statement, and the next one starts on a new line, so
    // the 34 after 12 is never read.
    EXPECT_EQ(list_reader(5).read(first), read_status::ok);
    EXPECT_EQ(list_reader(5).read(second), read_status::ok);
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, 56);
    // Reading the console while input is present prints nothing.
    EXPECT_EQ(take_output(), "");
}

TEST_F(ReaderOnConsole, NullLineLeavesTheValueAndTheNextReadTakesANewLine)
{
    feed(lines({" , 7", "8"}));
    std::int32_t v = 3;
    // The leading comma is a null: v keeps 3 and the rest of " , 7" is dropped with the statement.
    EXPECT_EQ(list_reader(5).read(v), read_status::ok);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(list_reader(5).read(v), read_status::ok);
    EXPECT_EQ(v, 8);
}

TEST_F(ReaderOnConsole, BadItemDropsItsLine)
{
    feed(lines({"1x 2", "3"}));
    std::int32_t v = 0;
    // One reader: after bad_item it drops the rest of "1x 2" and goes on with the next line.
    list_reader reader(5);
    EXPECT_EQ(reader.read(v), read_status::bad_item);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(reader.read(v), read_status::ok);
    EXPECT_EQ(v, 3);
}

TEST_F(ReaderOnConsole, EndOfInputEndsTheRunOnceAndForAll)
{
    feed(lines({"", "  "}));
    std::int32_t v = 0;
    // ending_of gives the status the run ended with; 255 marks the end of the console input.
    EXPECT_EQ(ending_of([&] { list_reader(5).read(v); }), 255);
    EXPECT_EQ(take_output(), transcript::kEndOfInput);

    // Input arriving later is not read: the end is remembered, and told once.
    in_.clear();
    // Fresh input goes into the stream after the end was met.
    in_.str(lines({"7"}));
    std::string answer(20, '*');
    // read_text meets the remembered end at once, prints nothing more and writes nothing into the
    // field.
    EXPECT_EQ(ending_of([&] { textio::read_text(5, answer); }), 255);
    EXPECT_EQ(take_output(), "");
    EXPECT_EQ(v, 0);
    EXPECT_EQ(answer, std::string(20, '*'));
}

TEST_F(ReaderOnConsole, EndOfInputInsideAQuotedText)
{
    feed(lines({"'dark"}));
    std::string name(8, ' ');
    // An end inside an open quote also ends the run instead of giving a status.
    EXPECT_EQ(ending_of([&] { list_reader(5).read(name); }), 255);
}

// read_text takes the whole line, blanks and tabs included, drops a trailing carriage return, then
// cuts or pads it to the field length.
TEST_F(ReaderOnConsole, TextLineCutOrPadded)
{
    const struct {
        const char* line;
        std::size_t length;
        const char* field;
    } cases[] = {
        {"abc", 5, "abc  "},
        {"abcdefg", 5, "abcde"},
        {"", 5, "     "},
        {" 12", 4, " 12 "},
        {"a\tb", 4, "a\tb "},
        {"crlf\r", 6, "crlf  "},
    };
    std::string input;
    for (const auto& c : cases) input += std::string(c.line) + '\n';
    // All the lines are fed together; each read_text call takes the next one.
    feed(input);
    for (const auto& c : cases) {
        std::string field(c.length, '*');
        EXPECT_TRUE(textio::read_text(5, field)) << c.line;
        EXPECT_EQ(field, c.field) << c.line;
    }
}

// An output stream that shows its text only when flushed, and an input
// stream that notes what was shown when it is first read.
class held_output : public std::streambuf {
public:
    // The put area is the whole buffer, so text collects there and reaches shown only on sync.
    held_output() { setp(buffer_, buffer_ + sizeof buffer_); }
    std::string shown;

protected:
    int sync() override
    {
        // Moves the pending characters to shown, then empties the buffer for reuse.
        shown.append(pbase(), pptr());
        setp(buffer_, buffer_ + sizeof buffer_);
        return 0;
    }
    int_type overflow(int_type c) override
    {
        // Called when the buffer is full: it is flushed first so that c has room.
        sync();
        // An eof argument asks only for the flush; not_eof reports success.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

private:
    char buffer_[4096];
};

class watching_input : public std::streambuf {
public:
    watching_input(const held_output& output, std::string text) : output_(output), text_(std::move(text)) {}
    std::vector<std::string> shown_at_reads;

protected:
    int_type underflow() override
    {
        // Records what had been shown at each request for input, including the request that meets
        // the end.
        shown_at_reads.push_back(output_.shown);
        // The text is handed over once; every later request gets eof.
        if (given_) return traits_type::eof();
        given_ = true;
        // The whole text becomes the get area at once.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(text_[0]);
    }

private:
    // A reference, so the watched output must outlive this stream.
    const held_output& output_;
    std::string text_;
    bool given_ = false;
};

TEST_F(ReaderOnConsole, ConsoleOutputIsFlushedBeforeEveryRead)
{
    held_output held;
    watching_input watched(held, lines({"42"}));
    std::ostream out(&held);
    std::istream in(&watched);
    // Points the console channels at the test streams; they are restored before the checks so that
    // an ASSERT leaving early cannot keep them bound.
    textio::bind_console(in, out);

    textio::write(6, "(1x,a)", {"Enter a number"});
    // Written but not yet flushed, so nothing is visible yet.
    EXPECT_EQ(held.shown, "");
    std::int32_t v = 0;
    EXPECT_EQ(list_reader(5).read(v), read_status::ok);
    textio::write(6, "(1x,a,1x,i3)", {"New value =", v});
    const auto status = ending_of([&] { list_reader(5).read(v); });
    textio::bind_console(in_, out_);

    EXPECT_EQ(status, 255);
    // Two requests for input: one got "42", the second met the end.
    ASSERT_EQ(watched.shown_at_reads.size(), 2u);
    EXPECT_EQ(watched.shown_at_reads[0], lines({" Enter a number"}));
    // 1x gives the leading blank, and i3 right-justifies 42 in three columns: " New value =" then
    // " 42".
    EXPECT_EQ(watched.shown_at_reads[1], lines({" Enter a number", " New value =  42"}));
    EXPECT_EQ(held.shown, lines({" Enter a number", " New value =  42"}) + transcript::kEndOfInput);
}

// ------------------------------------------------------------- a file

class ReaderOnFile : public ConsoleTest {
protected:
    ReaderOnFile()
    {
        // mkdtemp replaces the XXXXXX in place, which is why a writable buffer is passed.
        std::string pattern = (std::filesystem::temp_directory_path() / "reader_test_XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~ReaderOnFile() override
    {
        // Channels are closed before their folder is removed.
        textio::close_all();
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Writes the text as a file and opens it on channel 20.
    void open_with(const std::string& text)
    {
        // Each call rewrites colors.txt; binary mode writes the text byte for byte, with no
        // newline translation.
        const std::string path = folder_ + "/colors.txt";
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_TRUE(textio::open_file(20, path, "old"));
    }

    // A colour record: index, red, green, blue, name.
    struct colour_record {
        std::int32_t index = -1;
        float red = -1.0f;
        float green = -1.0f;
        float blue = -1.0f;
        // The -1 and star sentinels show which fields a failed or short record read left
        // untouched.
        std::string name = std::string(25, '*');
    };

    // Reads one record as one read statement; the first status not ok.
    static read_status read_record(colour_record& record)
    {
        // One reader per record lets a record run over several lines. Reading stops at the first
        // status that is not ok, so later fields keep their sentinels.
        list_reader reader(20);
        read_status status = reader.read(record.index);
        if (status == read_status::ok) status = reader.read(record.red);
        if (status == read_status::ok) status = reader.read(record.green);
        if (status == read_status::ok) status = reader.read(record.blue);
        if (status == read_status::ok) status = reader.read(record.name);
        return status;
    }

    std::string folder_;
};

TEST_F(ReaderOnFile, RecordsOverSeveralLines)
{
    // n reads 3 and "colours" is dropped. Record one is 1 100. 50 and, on the next line, 0 'red
    // ', with "ignored" dropped. The empty line is skipped. Record two is 2, 5E1=50, 25, 2.5+1=25
    // and Grey25.
    open_with("3 colours\n  1 100. 50\n 0 'red  '  ignored\n\n2,5E1 , 25 2.5+1 Grey25\n");
    std::int32_t n = 0;
    EXPECT_EQ(list_reader(20).read(n), read_status::ok);
    EXPECT_EQ(n, 3);

    colour_record first;
    EXPECT_EQ(read_record(first), read_status::ok);
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(first.red, 100.0f);
    EXPECT_EQ(first.green, 50.0f);
    EXPECT_EQ(first.blue, 0.0f);
    EXPECT_EQ(first.name, "red                      ");

    colour_record second;
    EXPECT_EQ(read_record(second), read_status::ok);
    EXPECT_EQ(second.index, 2);
    EXPECT_EQ(second.red, 50.0f);
    EXPECT_EQ(second.green, 25.0f);
    EXPECT_EQ(second.blue, 25.0f);
    EXPECT_EQ(second.name, "Grey25                   ");

    colour_record none;
    EXPECT_EQ(read_record(none), read_status::end_of_file);
    // The third record meets the end of the file, so even the index keeps -1.
    EXPECT_EQ(none.index, -1);
}

TEST_F(ReaderOnFile, NamesQuotedOrNot)
{
    // The names cover doubled quotes, a double-quoted name holding a comma and a slash, 26
    // characters cut to 25, and a quote still open at a line end.
    open_with(
        "0 1 2 3 'it''s a ''name'''\n"
        "0 1 2 3 \"Spring, Green/x\"\n"
        "0 1 2 3 'Twenty six characters long'\n"
        "0 1 2 3 'dark\n"
        "red'\n");
    const char* names[] = {
        "it's a 'name'            ",
        "Spring, Green/x          ",
        "Twenty six characters lon",
        "darkred                  ",  // a quoted text goes on over the line end
    };
    for (const char* name : names) {
        colour_record record;
        EXPECT_EQ(read_record(record), read_status::ok) << name;
        EXPECT_EQ(record.name, name);
    }
}

TEST_F(ReaderOnFile, EndOfFileInMidRecord)
{
    const struct {
        const char* text;
        read_status status;
        std::int32_t index;
        float blue;
        const char* why;
    } cases[] = {
        {"0 100 100\n", read_status::end_of_file, 0, -1.0f, "the file ends before the blue"},
        {"0 100 100 0\n\n  \n", read_status::end_of_file, 0, 0.0f, "the file ends before the name"},
        {"0 100 100 0 'Wh", read_status::end_of_file, 0, 0.0f, "the file ends inside the name"},
        {"", read_status::end_of_file, -1, -1.0f, "an empty file"},
        {"0 100 100 0 White", read_status::ok, 0, 0.0f, "no newline after the last line"},
        {"x 100 100 0 White\n", read_status::bad_item, -1, -1.0f, "a letter for the index"},
        {"0 1.0.0 100 0 White\n", read_status::bad_item, 0, -1.0f, "a bad component"},
    };
    for (const auto& c : cases) {
        // Each case rewrites and reopens channel 20; closing it after each case lets the next
        // open_with open it again.
        open_with(c.text);
        colour_record record;
        EXPECT_EQ(read_record(record), c.status) << c.why;
        EXPECT_EQ(record.index, c.index) << c.why;
        EXPECT_EQ(record.blue, c.blue) << c.why;
        textio::close(20);
    }
}

TEST_F(ReaderOnFile, ReadTextGivesFalseAtTheEnd)
{
    // After "first line" and the empty line there is nothing left, so the third read_text gives
    // false.
    open_with("first line\n\n");
    std::string field(6, '*');
    EXPECT_TRUE(textio::read_text(20, field));
    EXPECT_EQ(field, "first ");
    EXPECT_TRUE(textio::read_text(20, field));
    EXPECT_EQ(field, "      ");
    // Stars again, to show that the failed read leaves the field as it was.
    field = "******";
    EXPECT_FALSE(textio::read_text(20, field));
    EXPECT_EQ(field, "******");
}

TEST_F(ReaderOnFile, BadItemDropsOnlyTheRestOfItsLine)
{
    // "2x" is bad; the rest of that line (" 3") is dropped, and the same reader's next read takes
    // 4 from the following line.
    open_with("1 2x 3\n4 5\n");
    std::int32_t v[3] = {0, 0, 0};
    list_reader reader(20);
    EXPECT_EQ(reader.read(v[0]), read_status::ok);
    EXPECT_EQ(reader.read(v[1]), read_status::bad_item);
    EXPECT_EQ(reader.read(v[2]), read_status::ok);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 4);
}

TEST_F(ReaderOnFile, ChannelNotOpenReadsAsEndOfFile)
{
    std::int32_t v = 0;
    // A channel never opened reads as end_of_file without ending the run.
    EXPECT_EQ(list_reader(21).read(v), read_status::end_of_file);
    std::string field(3, '*');
    EXPECT_FALSE(textio::read_text(21, field));
}

}  // namespace
