#include "gral/layout.h"

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include "gral/channels.h"

namespace textio {
namespace {

// ---------------------------------------------------------------------------
// The parsed form of a layout.

struct descriptor {
    enum class kind { blanks, literal, text, integer, fixed, exponent, general, logical, hex, group };

    kind type = kind::blanks;
    int repeat = 1;
    int width = -1;     // -1: none given
    int decimals = -1;  // -1: none given
    std::string literal;
    std::vector<descriptor> items;  // of a group

    bool takes_value() const
    {
        return type != kind::blanks && type != kind::literal && type != kind::group;
    }
};

struct parsed_layout {
    std::vector<descriptor> items;
    // Where the layout is taken up again when values remain after its end:
    // the last group of the outer list, or the whole list.
    std::size_t reversion = 0;
    bool has_value_descriptor = false;
};

[[noreturn]] void invalid(std::string_view layout, std::string_view why)
{
    throw std::invalid_argument("invalid layout \"" + std::string(layout) + "\": " + std::string(why));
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
        result.has_value_descriptor = any_value(result.items);
        return result;
    }

private:
    static bool any_value(const std::vector<descriptor>& items)
    {
        for (const auto& item : items) {
            if (item.takes_value()) return true;
            if (item.type == descriptor::kind::group && any_value(item.items)) return true;
        }
        return false;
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
        skip_blanks();
        if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return -1;
        int n = 0;
        while (true) {
            skip_blanks();
            if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) break;
            n = n * 10 + (text_[pos_] - '0');
            if (n > 100000) invalid(text_, "number too large");
            ++pos_;
        }
        return n;
    }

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

const parsed_layout& parsed(std::string_view text)
{
    // Each distinct layout is parsed once; the layouts built at run time are
    // few (interval lines, conversion formats), so the cache stays small.
    static std::map<std::string, parsed_layout, std::less<>> cache;
    auto it = cache.find(text);
    if (it == cache.end()) it = cache.emplace(std::string(text), layout_parser(text).parse()).first;
    return it->second;
}

// ---------------------------------------------------------------------------
// Fields.

std::string asterisks(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

std::string right_aligned(std::string_view body, int width)
{
    const auto w = static_cast<std::size_t>(width);
    if (body.size() > w) return asterisks(width);
    return std::string(w - body.size(), ' ').append(body);
}

// NaN and the infinities inside a numeric field.
std::string non_finite_field(float x, int width)
{
    if (std::isnan(x)) return right_aligned("NaN", width);
    const bool negative = x < 0.0f;
    const std::string_view full = negative ? "-Infinity" : "Infinity";
    const std::string_view brief = negative ? "-Inf" : "Inf";
    if (static_cast<int>(full.size()) <= width) return right_aligned(full, width);
    return right_aligned(brief, width);
}

// Correctly rounded (to nearest, ties to even) decimal text of |x|.
std::string magnitude_text(float x, std::chars_format format, int precision)
{
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), format, precision);
    return std::string(buffer, result.ptr);
}

std::string fixed_field(float x, int width, int decimals)
{
    if (!std::isfinite(x)) return non_finite_field(x, width);
    std::string body = magnitude_text(x, std::chars_format::fixed, decimals);
    if (decimals == 0) body += '.';
    if (std::signbit(x)) body.insert(body.begin(), '-');
    // The zero before the point is written only when the field has room.
    if (static_cast<int>(body.size()) > width) {
        const std::size_t zero = std::signbit(x) ? 1 : 0;
        if (body.compare(zero, 2, "0.") == 0) body.erase(zero, 1);
    }
    return right_aligned(body, width);
}

// 0.d...dE+ee: always a zero before the point; asterisks when it cannot fit.
std::string exponent_field(float x, int width, int decimals)
{
    if (!std::isfinite(x)) return non_finite_field(x, width);
    if (decimals < 1) return asterisks(width);
    std::string digits;
    int exponent = 0;
    if (x == 0.0f) {
        digits.assign(static_cast<std::size_t>(decimals), '0');
    } else {
        // d.ddde+xx from the correctly rounded d significant digits.
        const std::string text = magnitude_text(x, std::chars_format::scientific, decimals - 1);
        const std::size_t e = text.find('e');
        for (std::size_t i = 0; i < e; ++i) {
            if (text[i] != '.') digits += text[i];
        }
        exponent = std::stoi(text.substr(e + 1)) + 1;
    }
    std::string body = std::signbit(x) ? "-0." : "0.";
    body += digits;
    body += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    body += static_cast<char>('0' + magnitude / 10);
    body += static_cast<char>('0' + magnitude % 10);
    return right_aligned(body, width);
}

// Fixed form for 0.1 <= |x| < 10^d, decided on the value before rounding;
// zero and every other value in exponent form.
std::string general_field(float x, int width, int decimals)
{
    if (!std::isfinite(x)) return non_finite_field(x, width);
    // Floats and the decimal powers compared are exact in double.
    const double magnitude = std::fabs(static_cast<double>(x));
    if (magnitude >= 0.1 && magnitude < std::pow(10.0, decimals) && width > 4) {
        int integer_digits = 0;
        for (double power = 1.0; magnitude >= power; power *= 10.0) ++integer_digits;
        return fixed_field(x, width - 4, decimals - integer_digits) + "    ";
    }
    return exponent_field(x, width, decimals);
}

std::string integer_field(std::int32_t v, int width)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return right_aligned(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), width);
}

std::string hex_field(std::int32_t v, int width)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(v), 16);
    std::string body(buffer, result.ptr);
    for (char& c : body) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return right_aligned(body, width);
}

std::string text_field(std::string_view text, int width)
{
    if (width < 0) return std::string(text);
    if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, static_cast<std::size_t>(width)));
    return right_aligned(text, width);
}

[[noreturn]] void mismatch(const descriptor& d, const value& v)
{
    static constexpr const char* kinds[] = {"an integer", "a real", "a logical", "a text"};
    throw std::invalid_argument(std::string("layout field ") + std::to_string(static_cast<int>(d.type)) +
                                " cannot write " + kinds[static_cast<int>(v.type())]);
}

std::string field(const descriptor& d, const value& v)
{
    using kind = descriptor::kind;
    switch (d.type) {
    case kind::text:
        if (v.type() != value::kind::text) mismatch(d, v);
        return text_field(v.text(), d.width);
    case kind::integer:
        if (v.type() != value::kind::integer) mismatch(d, v);
        return integer_field(v.integer(), d.width);
    case kind::hex:
        if (v.type() != value::kind::integer) mismatch(d, v);
        return hex_field(v.integer(), d.width);
    case kind::logical:
        if (v.type() != value::kind::logical) mismatch(d, v);
        return right_aligned(v.logical() ? "T" : "F", d.width);
    case kind::fixed:
    case kind::exponent:
    case kind::general:
        if (v.type() != value::kind::real) mismatch(d, v);
        if (d.type == kind::fixed) return fixed_field(v.real(), d.width, d.decimals);
        if (d.type == kind::exponent) return exponent_field(v.real(), d.width, d.decimals);
        return general_field(v.real(), d.width, d.decimals);
    default: return {};
    }
}

// ---------------------------------------------------------------------------
// Running a layout against the values.

class layout_writer {
public:
    explicit layout_writer(std::span<const value> values) : values_(values) {}

    std::vector<std::string> run(const parsed_layout& layout)
    {
        if (!values_.empty() && !layout.has_value_descriptor) {
            throw std::invalid_argument("a layout without value fields was given values");
        }
        bool more = walk(layout.items, 0);
        while (more && next_ < values_.size()) {
            new_line();
            more = walk(layout.items, layout.reversion);
        }
        lines_.push_back(std::move(line_));
        return std::move(lines_);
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
                case descriptor::kind::literal: put(d.literal); break;
                case descriptor::kind::group:
                    if (!walk(d.items, 0)) return false;
                    break;
                default:
                    if (next_ >= values_.size()) return false;
                    put(field(d, values_[next_++]));
                    break;
                }
            }
        }
        return true;
    }

    // Blank columns become blanks only when something follows them.
    void put(std::string_view text)
    {
        line_.append(pending_blanks_, ' ');
        pending_blanks_ = 0;
        line_.append(text);
    }

    void new_line()
    {
        lines_.push_back(std::move(line_));
        line_.clear();
        pending_blanks_ = 0;
    }

    std::span<const value> values_;
    std::size_t next_ = 0;
    std::vector<std::string> lines_;
    std::string line_;
    std::size_t pending_blanks_ = 0;
};

}  // namespace

std::vector<std::string> lay_out(std::string_view layout, std::span<const value> values)
{
    return layout_writer(values).run(parsed(layout));
}

void write(int unit, std::string_view layout, std::span<const value> values)
{
    for (const auto& line : lay_out(layout, values)) write_line(unit, line);
}

void write(int unit, std::string_view layout, std::initializer_list<value> values)
{
    write(unit, layout, std::span<const value>(values.begin(), values.size()));
}

void write_text(std::string& text, std::string_view layout, std::initializer_list<value> values)
{
    const auto lines = lay_out(layout, std::span<const value>(values.begin(), values.size()));
    const std::size_t length = text.size();
    text.assign(lines.front(), 0, length);
    text.resize(length, ' ');
}

}  // namespace textio
