#include "gral/layout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "gral/channels.h"

namespace textio {
namespace {

// ---------------------------------------------------------------------------
// The parsed form of a layout.

struct descriptor {
    enum class kind { blanks, literal, new_line, text, integer, fixed, exponent, general, logical, hex, group };

    kind type = kind::blanks;
    int repeat = 1;
    int width = -1;     // -1: none given
    int decimals = -1;  // -1: none given
    std::string literal;
    std::vector<descriptor> items;  // of a group

    bool takes_value() const
    {
        return type != kind::blanks && type != kind::literal && type != kind::new_line && type != kind::group;
    }
};

struct parsed_layout {
    std::vector<descriptor> items;
    // Where the layout is taken up again when values remain after its end:
    // the last group of the outer list, or the whole list.
    std::size_t reversion = 0;
    bool takes_values = false;               // a value field anywhere
    bool takes_values_on_reversion = false;  // a value field from the reversion point on
};

[[noreturn]] void invalid(std::string_view layout, std::string_view why)
{
    throw std::invalid_argument("invalid layout \"" + std::string(layout) + "\": " + std::string(why));
}

bool any_value(std::span<const descriptor> items)
{
    for (const auto& item : items) {
        if (item.takes_value()) return true;
        if (item.type == descriptor::kind::group && any_value(item.items)) return true;
    }
    return false;
}

class layout_parser {
public:
    explicit layout_parser(std::string_view text) : text_(text) {}

    parsed_layout parse()
    {
        parsed_layout result;
        expect('(');
        result.items = parse_list();
        expect(')');
        skip_blanks();
        if (pos_ != text_.size()) invalid(text_, "text after the closing parenthesis");
        for (std::size_t i = 0; i < result.items.size(); ++i) {
            if (result.items[i].type == descriptor::kind::group) result.reversion = i;
        }
        result.takes_values = any_value(result.items);
        result.takes_values_on_reversion = any_value(std::span(result.items).subspan(result.reversion));
        fold_literals(result.items);
        return result;
    }

private:
    // A repeated literal, or a repeated group of literals alone (the rules
    // such as 50('@')), becomes one literal written once: the same text
    // without a pass per repetition. Items keep their places, so the
    // reversion point stays where it was found.
    static void fold_literals(std::vector<descriptor>& items)
    {
        for (descriptor& d : items) {
            if (d.type == descriptor::kind::group) {
                fold_literals(d.items);
                const bool literals_only = std::all_of(d.items.begin(), d.items.end(), [](const descriptor& item) {
                    return item.type == descriptor::kind::literal;
                });
                if (!literals_only || d.items.empty()) continue;
                std::string once;
                for (const descriptor& item : d.items) once += item.literal;
                d.items.clear();
                d.type = descriptor::kind::literal;
                d.literal = std::move(once);
            }
            if (d.type == descriptor::kind::literal && d.repeat > 1) {
                std::string repeated;
                repeated.reserve(d.literal.size() * static_cast<std::size_t>(d.repeat));
                for (int r = 0; r < d.repeat; ++r) repeated += d.literal;
                d.literal = std::move(repeated);
                d.repeat = 1;
            }
        }
    }

    void skip_blanks()
    {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    char peek()
    {
        skip_blanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    void expect(char c)
    {
        if (peek() != c) invalid(text_, std::string("expected '") + c + "'");
        ++pos_;
    }

    // Digits, blanks inside them ignored; -1 when there are none.
    int number()
    {
        if (!std::isdigit(static_cast<unsigned char>(peek()))) return -1;
        int n = 0;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            n = n * 10 + (text_[pos_++] - '0');
            if (n > 100000) invalid(text_, "number too large");
        }
        return n;
    }

    // Commas between items are optional: a descriptor may follow a field
    // width, and a slash separates by itself.
    std::vector<descriptor> parse_list()
    {
        std::vector<descriptor> items;
        while (true) {
            const char c = peek();
            if (c == ')' || c == '\0') break;
            if (c == ',') {
                ++pos_;
                continue;
            }
            items.push_back(parse_item());
        }
        return items;
    }

    descriptor parse_item()
    {
        descriptor d;
        const int count = number();
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(peek())));
        if (c == '\0') invalid(text_, "unexpected end");
        if (c == 'x') {
            ++pos_;
            d.type = descriptor::kind::blanks;
            d.width = count < 0 ? 1 : count;
            return d;
        }
        if (count == 0) invalid(text_, "repeat count of zero");
        d.repeat = count < 0 ? 1 : count;
        if (c == '(') {
            ++pos_;
            d.type = descriptor::kind::group;
            d.items = parse_list();
            expect(')');
            return d;
        }
        if (c == '/') {
            ++pos_;
            d.type = descriptor::kind::new_line;
            return d;
        }
        if (c == '\'' || c == '"') {
            if (count >= 0) invalid(text_, "a repeated text must stand in a group");
            d.type = descriptor::kind::literal;
            d.literal = quoted(c);
            return d;
        }
        ++pos_;
        switch (c) {
        case 'a': d.type = descriptor::kind::text; break;
        case 'i': d.type = descriptor::kind::integer; break;
        case 'f': d.type = descriptor::kind::fixed; break;
        case 'e': d.type = descriptor::kind::exponent; break;
        case 'g': d.type = descriptor::kind::general; break;
        case 'l': d.type = descriptor::kind::logical; break;
        case 'z': d.type = descriptor::kind::hex; break;
        default: invalid(text_, std::string("unknown descriptor '") + c + "'");
        }
        d.width = number();
        if (peek() == '.') {
            ++pos_;
            d.decimals = number();
            if (d.decimals < 0) invalid(text_, "a point without decimals");
        }
        validate(d);
        return d;
    }

    void validate(descriptor& d)
    {
        using kind = descriptor::kind;
        if (d.width == 0) invalid(text_, "a field of width 0");
        switch (d.type) {
        case kind::text:
            if (d.decimals >= 0) invalid(text_, "decimals on a text field");
            break;
        case kind::integer:
            if (d.decimals >= 0) invalid(text_, "decimals on an integer field");
            if (d.width < 0) d.width = 12;
            break;
        case kind::fixed:
            if (d.width < 0 && d.decimals < 0) {
                d.width = 15;
                d.decimals = 6;
            }
            if (d.width < 0 || d.decimals < 0) invalid(text_, "a fixed field needs a width and decimals");
            break;
        case kind::exponent:
        case kind::general:
            if (d.width < 0 || d.decimals < 0) invalid(text_, "a field needs a width and decimals");
            break;
        case kind::logical:
        case kind::hex:
            if (d.width < 0 || d.decimals >= 0) invalid(text_, "a field needs a width only");
            break;
        default: break;
        }
    }

    std::string quoted(char quote)
    {
        ++pos_;  // the opening quote; blanks inside the text are kept
        std::string literal;
        while (true) {
            if (pos_ >= text_.size()) invalid(text_, "unterminated text");
            const char c = text_[pos_++];
            if (c == quote) {
                if (pos_ < text_.size() && text_[pos_] == quote) {
                    literal += quote;
                    ++pos_;
                    continue;
                }
                return literal;
            }
            literal += c;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

const parsed_layout& parsed_in_cache(std::string_view text, const std::string*& key)
{
    // Each distinct layout is parsed once and kept for the run; the layouts
    // built at run time are few (interval lines, conversion formats), so the
    // cache stays small. Its elements never move: the references stay valid.
    struct layout_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    static std::unordered_map<std::string, parsed_layout, layout_hash, std::equal_to<>> cache;
    auto it = cache.find(text);
    if (it == cache.end()) it = cache.emplace(std::string(text), layout_parser(text).parse()).first;
    key = &it->first;
    return it->second;
}

const parsed_layout& parsed(std::string_view text)
{
    // Most layouts are literals of the code, handed over from the same place
    // line after line: a small table remembers, by where the text lies, which
    // layout it was. The text is compared all the same, since a layout built
    // at run time may come back from the same place with other content.
    struct recent_layout {
        const char* data = nullptr;
        const std::string* key = nullptr;
        const parsed_layout* layout = nullptr;
    };
    static recent_layout recent[256];
    const auto address = reinterpret_cast<std::uintptr_t>(text.data());
    recent_layout& slot = recent[(address ^ (address >> 8) ^ text.size()) % 256];
    if (slot.data == text.data() && slot.key != nullptr && *slot.key == text) return *slot.layout;
    const std::string* key = nullptr;
    const parsed_layout& layout = parsed_in_cache(text, key);
    slot = {text.data(), key, &layout};
    return layout;
}

// ---------------------------------------------------------------------------
// Fields. Each appends exactly its width to the line: the value right-aligned
// (a text longer than an A field is cut), or asterisks when it does not fit.

void append_right_aligned(std::string& line, std::string_view body, int width)
{
    const auto w = static_cast<std::size_t>(width);
    if (body.size() > w) {
        line.append(w, '*');
    } else {
        line.append(w - body.size(), ' ').append(body);
    }
}

// NaN and the infinities inside a numeric field.
void append_non_finite(std::string& line, float x, int width)
{
    if (std::isnan(x)) return append_right_aligned(line, "NaN", width);
    const bool negative = x < 0.0f;
    const std::string_view full = negative ? "-Infinity" : "Infinity";
    const std::string_view brief = negative ? "-Inf" : "Inf";
    append_right_aligned(line, static_cast<int>(full.size()) <= width ? full : brief, width);
}

// The correctly rounded (to nearest, ties to even) decimal text of |x|. Every
// field that can fit a line is formatted in place; only a field with more
// than about a hundred decimals needs the heap.
class magnitude_text {
public:
    magnitude_text(float x, std::chars_format format, int precision)
    {
        const float magnitude = std::fabs(x);
        auto result = std::to_chars(small_, small_ + sizeof small_, magnitude, format, precision);
        if (result.ec == std::errc()) {
            text_ = std::string_view(small_, static_cast<std::size_t>(result.ptr - small_));
            return;
        }
        large_.resize(static_cast<std::size_t>(precision) + 64);
        result = std::to_chars(large_.data(), large_.data() + large_.size(), magnitude, format, precision);
        large_.resize(static_cast<std::size_t>(result.ptr - large_.data()));
        text_ = large_;
    }

    magnitude_text() = default;
    magnitude_text(const magnitude_text&) = delete;
    magnitude_text& operator=(const magnitude_text&) = delete;

    std::string_view view() const { return text_; }

private:
    char small_[160];
    std::string large_;
    std::string_view text_;
};

// |x| to the decimals, correctly rounded (to nearest, ties to even), as
// to_chars writes it, for the common case: up to 12 decimals and a scaled
// value below 2^53. A float has 24 significant bits and 5^12 < 2^29, so |x|
// times 10^decimals is exact in double and rounding it to an integer rounds
// the exact value. Nothing otherwise.
std::optional<std::string_view> exact_fixed_digits(float x, int decimals, char (&buffer)[32])
{
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (decimals < 0 || decimals > 12) return std::nullopt;
    const double scaled = std::fabs(static_cast<double>(x)) * powers[decimals];
    if (!(scaled < 9007199254740992.0)) return std::nullopt;  // 2^53
    auto units = static_cast<std::uint64_t>(std::nearbyint(scaled));
    // Digits from the last: the decimals, the point, then the integer part
    // (at least its one digit).
    char* end = buffer + sizeof buffer;
    char* p = end;
    for (int k = 0; k < decimals; ++k) {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0) *--p = '.';
    do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    return std::string_view(p, static_cast<std::size_t>(end - p));
}

void append_fixed(std::string& line, float x, int width, int decimals)
{
    if (!std::isfinite(x)) return append_non_finite(line, x, width);
    // The point and the decimals alone fill the field: nothing to format.
    if (decimals >= width) {
        line.append(static_cast<std::size_t>(width), '*');
        return;
    }
    char exact[32];
    const std::optional<std::string_view> quick = exact_fixed_digits(x, decimals, exact);
    const magnitude_text text = quick ? magnitude_text() : magnitude_text(x, std::chars_format::fixed, decimals);
    std::string_view digits = quick ? *quick : text.view();
    const std::size_t sign = std::signbit(x) ? 1 : 0;
    const std::size_t point = decimals == 0 ? 1 : 0;  // without decimals to_chars writes no point
    // The zero before the point is written only when the field has room; a
    // field without decimals always keeps it.
    if (sign + digits.size() + point > static_cast<std::size_t>(width) && decimals > 0 && digits.starts_with("0.")) {
        digits.remove_prefix(1);
    }
    const std::size_t size = sign + digits.size() + point;
    if (size > static_cast<std::size_t>(width)) {
        line.append(static_cast<std::size_t>(width), '*');
        return;
    }
    line.append(static_cast<std::size_t>(width) - size, ' ');
    if (sign != 0) line += '-';
    line.append(digits);
    if (point != 0) line += '.';
}

// 0.d...dE+ee: always a zero before the point; asterisks when it cannot fit.
void append_exponent(std::string& line, float x, int width, int decimals)
{
    if (!std::isfinite(x)) return append_non_finite(line, x, width);
    const std::size_t sign = std::signbit(x) ? 1 : 0;
    const std::size_t size = sign + 2 + static_cast<std::size_t>(decimals) + 4;
    if (decimals < 1 || size > static_cast<std::size_t>(width)) {
        line.append(static_cast<std::size_t>(width), '*');
        return;
    }
    line.append(static_cast<std::size_t>(width) - size, ' ');
    line.append(sign != 0 ? "-0." : "0.");
    int exponent = 0;
    if (x == 0.0f) {
        line.append(static_cast<std::size_t>(decimals), '0');
    } else {
        // d.ddde+xx from the correctly rounded d significant digits.
        const magnitude_text text(x, std::chars_format::scientific, decimals - 1);
        const std::string_view scientific = text.view();
        const std::size_t e = scientific.find('e');
        for (const char c : scientific.substr(0, e)) {
            if (c != '.') line += c;
        }
        const char* first = scientific.data() + e + 1;
        if (*first == '+') ++first;
        std::from_chars(first, scientific.data() + scientific.size(), exponent);
        ++exponent;
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    line.append(exponent < 0 ? "E-" : "E+");
    line += static_cast<char>('0' + magnitude / 10);
    line += static_cast<char>('0' + magnitude % 10);
}

// Fixed form for 0.1 <= |x| < 10^d, decided on the value before rounding;
// zero and every other value in exponent form.
void append_general(std::string& line, float x, int width, int decimals)
{
    if (!std::isfinite(x)) return append_non_finite(line, x, width);
    // Floats and the decimal powers compared are exact in double.
    const double magnitude = std::fabs(static_cast<double>(x));
    if (magnitude >= 0.1 && magnitude < std::pow(10.0, decimals) && width > 4) {
        int integer_digits = 0;
        for (double power = 1.0; magnitude >= power; power *= 10.0) ++integer_digits;
        const std::size_t start = line.size();
        append_fixed(line, x, width - 4, decimals - integer_digits);
        // A value that does not fit fills the whole field, blanks included.
        if (line[start] == '*') {
            line.resize(start);
            line.append(static_cast<std::size_t>(width), '*');
            return;
        }
        line.append(4, ' ');
        return;
    }
    append_exponent(line, x, width, decimals);
}

void append_integer(std::string& line, std::int32_t v, int width)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    append_right_aligned(line, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), width);
}

void append_hex(std::string& line, std::int32_t v, int width)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(v), 16);
    for (char* c = buffer; c != result.ptr; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    append_right_aligned(line, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), width);
}

void append_text(std::string& line, std::string_view text, int width)
{
    if (width < 0) {
        line.append(text);
        return;
    }
    append_right_aligned(line, text.substr(0, static_cast<std::size_t>(width)), width);
}

value::kind kind_written_by(descriptor::kind field)
{
    switch (field) {
    case descriptor::kind::text: return value::kind::text;
    case descriptor::kind::integer:
    case descriptor::kind::hex: return value::kind::integer;
    case descriptor::kind::logical: return value::kind::logical;
    default: return value::kind::real;
    }
}

void append_field(std::string& line, const descriptor& d, const value& v)
{
    using kind = descriptor::kind;
    if (const value::kind expected = kind_written_by(d.type); v.type() != expected) {
        static constexpr const char* kinds[] = {"an integer", "a real", "a logical", "a text"};
        throw std::invalid_argument(std::string("a layout field for ") + kinds[static_cast<int>(expected)] +
                                    " was given " + kinds[static_cast<int>(v.type())]);
    }
    switch (d.type) {
    case kind::text: return append_text(line, v.text(), d.width);
    case kind::integer: return append_integer(line, v.integer(), d.width);
    case kind::hex: return append_hex(line, v.integer(), d.width);
    case kind::logical: return append_right_aligned(line, v.logical() ? "T" : "F", d.width);
    case kind::fixed: return append_fixed(line, v.real(), d.width, d.decimals);
    case kind::exponent: return append_exponent(line, v.real(), d.width, d.decimals);
    default: return append_general(line, v.real(), d.width, d.decimals);
    }
}

// ---------------------------------------------------------------------------
// Running a layout against the values. Each finished line goes to the sink,
// so that a channel gets its lines without a list of them being built.

// The line buffers of the writers at work: a line is built in a buffer kept
// from earlier lines, so writing a line allocates nothing once the buffer has
// grown. A sink may write lines of its own (a report on the console), so each
// writer at work has its buffer.
class line_buffer {
public:
    line_buffer() : line_(take()) {}
    ~line_buffer()
    {
        line_.clear();
        --depth();
    }
    line_buffer(const line_buffer&) = delete;
    line_buffer& operator=(const line_buffer&) = delete;

    std::string& get() { return line_; }

private:
    static std::size_t& depth()
    {
        static std::size_t writers_at_work = 0;
        return writers_at_work;
    }
    static std::string& take()
    {
        static std::vector<std::unique_ptr<std::string>> buffers;
        const std::size_t k = depth()++;
        if (k == buffers.size()) buffers.push_back(std::make_unique<std::string>());
        return *buffers[k];
    }

    std::string& line_;
};

template <class Sink>
class layout_writer {
public:
    layout_writer(std::span<const value> values, Sink& sink) : values_(values), sink_(sink), line_(buffer_.get()) {}

    void run(const parsed_layout& layout)
    {
        if (!values_.empty() && !layout.takes_values) {
            throw std::invalid_argument("a layout without value fields was given values");
        }
        bool more = walk(layout.items, 0);
        while (more && next_ < values_.size()) {
            // Taking up the layout again without a value field would never end.
            if (!layout.takes_values_on_reversion) {
                throw std::invalid_argument("values remain for a layout that takes none after its last group");
            }
            end_line();
            more = walk(layout.items, layout.reversion);
        }
        end_line();
    }

private:
    // False once a value field finds no value left: writing stops there.
    bool walk(const std::vector<descriptor>& items, std::size_t from)
    {
        for (std::size_t i = from; i < items.size(); ++i) {
            const descriptor& d = items[i];
            for (int r = 0; r < d.repeat; ++r) {
                switch (d.type) {
                case descriptor::kind::blanks: pending_blanks_ += static_cast<std::size_t>(d.width); break;
                case descriptor::kind::literal:
                    flush_blanks();
                    line_.append(d.literal);
                    break;
                case descriptor::kind::new_line: end_line(); break;
                case descriptor::kind::group:
                    if (!walk(d.items, 0)) return false;
                    break;
                default:
                    if (next_ >= values_.size()) return false;
                    flush_blanks();
                    append_field(line_, d, values_[next_++]);
                    break;
                }
            }
        }
        return true;
    }

    // Blank columns become blanks only when something follows them.
    void flush_blanks()
    {
        line_.append(pending_blanks_, ' ');
        pending_blanks_ = 0;
    }

    void end_line()
    {
        sink_(std::string_view(line_));
        line_.clear();
        pending_blanks_ = 0;
    }

    std::span<const value> values_;
    Sink& sink_;
    line_buffer buffer_;
    std::string& line_;
    std::size_t next_ = 0;
    std::size_t pending_blanks_ = 0;
};

template <class Sink>
void run_layout(std::string_view layout, std::span<const value> values, Sink&& sink)
{
    layout_writer<std::remove_reference_t<Sink>>(values, sink).run(parsed(layout));
}

}  // namespace

std::vector<std::string> lay_out(std::string_view layout, std::span<const value> values)
{
    std::vector<std::string> lines;
    run_layout(layout, values, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void write(int unit, std::string_view layout, std::span<const value> values)
{
    run_layout(layout, values, [unit](std::string_view line) { write_line(unit, line); });
}

void write(int unit, std::string_view layout, std::initializer_list<value> values)
{
    write(unit, layout, std::span<const value>(values.begin(), values.size()));
}

void write_text(std::string& text, std::string_view layout, std::initializer_list<value> values)
{
    // The first line fills the text; a write into a text has no further lines.
    const std::size_t length = text.size();
    bool first = true;
    run_layout(layout, std::span<const value>(values.begin(), values.size()), [&](std::string_view line) {
        if (!first) return;
        first = false;
        text.assign(line.substr(0, length));
        text.resize(length, ' ');
    });
}

}  // namespace textio
