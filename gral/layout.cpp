#include "gral/layout.h"

#include <link.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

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

// The form a layout is run in: its descriptors with the repeats of small
// groups and fields written out, and each run of blank columns joined to the
// step it precedes, so that a line is built in one pass over a flat list.
struct step {
    enum class op : std::uint8_t { blanks, literal, new_line, text, integer, fixed, exponent, general, logical, hex, group };

    op type = op::blanks;
    std::uint32_t blanks = 0;  // blank columns before the step
    int width = -1;
    int decimals = -1;
    int repeat = 1;            // of a group
    std::string literal;
    std::vector<step> items;   // of a group kept as one (a large repeat)
};

struct parsed_layout {
    std::vector<descriptor> items;
    // Where the layout is taken up again when values remain after its end:
    // the last group of the outer list, or the whole list.
    std::size_t reversion = 0;
    bool takes_values = false;               // a value field anywhere
    bool takes_values_on_reversion = false;  // a value field from the reversion point on
    std::vector<step> steps;                 // the whole list
    std::vector<step> reversion_steps;       // from the reversion point on
    // A layout of one line of literals and A fields without a width, such as
    // "(1x,a)": the most of the lines. Written from these pieces when it is
    // given a text for each field.
    struct plain_piece {
        std::size_t blanks = 0;
        const std::string* literal = nullptr;  // none: an A field
    };
    bool plain = false;
    std::size_t plain_fields = 0;
    std::vector<plain_piece> plain_pieces;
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
        compile(result.items, result.steps);
        compile(std::span(result.items).subspan(result.reversion), result.reversion_steps);
        find_plain_line(result);
        return result;
    }

private:
    // Blank columns at the end of a line are not written: trailing blanks
    // steps drop out of the plain line.
    static void find_plain_line(parsed_layout& layout)
    {
        std::vector<parsed_layout::plain_piece> pieces;
        std::size_t fields = 0;
        for (std::size_t k = 0; k < layout.steps.size(); ++k) {
            const step& s = layout.steps[k];
            if (s.type == step::op::blanks && k + 1 == layout.steps.size()) break;
            if (s.type == step::op::literal) {
                pieces.push_back({s.blanks, &s.literal});
            } else if (s.type == step::op::text && s.width < 0) {
                pieces.push_back({s.blanks, nullptr});
                ++fields;
            } else {
                return;
            }
        }
        layout.plain = true;
        layout.plain_fields = fields;
        layout.plain_pieces = std::move(pieces);
    }

    // A step list for items. Repeats are written out while the steps stay
    // few; a larger repeat stays one group step.
    static void compile(std::span<const descriptor> items, std::vector<step>& steps)
    {
        std::uint32_t blanks = 0;
        compile(items, steps, blanks);
        if (blanks != 0) steps.push_back(make_step(step::op::blanks, blanks));
    }

    static std::size_t size_of(std::span<const descriptor> items)
    {
        std::size_t size = 0;
        for (const descriptor& d : items) {
            size += static_cast<std::size_t>(d.repeat) * (d.type == descriptor::kind::group ? size_of(d.items) + 1 : 1);
            if (size > kWrittenOut) return kWrittenOut + 1;
        }
        return size;
    }

    static constexpr std::size_t kWrittenOut = 256;

    static void compile(std::span<const descriptor> items, std::vector<step>& steps, std::uint32_t& blanks)
    {
        for (const descriptor& d : items) {
            using kind = descriptor::kind;
            const bool written_out = size_of(std::span(&d, 1)) <= kWrittenOut;
            if (!written_out) {
                // One group step repeats the item; blank columns carry on
                // across its repetitions as they do between items.
                step group = make_step(step::op::group, blanks);
                group.repeat = d.repeat;
                blanks = 0;
                descriptor once = d;
                once.repeat = 1;
                if (d.type == kind::group) {
                    compile(once.items, group.items);
                } else {
                    compile(std::span(&once, 1), group.items);
                }
                steps.push_back(std::move(group));
                continue;
            }
            for (int r = 0; r < d.repeat; ++r) {
                switch (d.type) {
                case kind::blanks: blanks += static_cast<std::uint32_t>(d.width); break;
                case kind::group: compile(d.items, steps, blanks); break;
                case kind::new_line:
                    // The blank columns before the end of a line are not written.
                    steps.push_back(make_step(step::op::new_line, 0));
                    blanks = 0;
                    break;
                default:
                    step field = make_step(op_of(d.type), blanks);
                    field.width = d.width;
                    field.decimals = d.decimals;
                    field.literal = d.literal;
                    steps.push_back(std::move(field));
                    blanks = 0;
                    break;
                }
            }
        }
    }

    static step make_step(step::op type, std::uint32_t blanks)
    {
        step s;
        s.type = type;
        s.blanks = blanks;
        return s;
    }

    static step::op op_of(descriptor::kind type)
    {
        switch (type) {
        case descriptor::kind::literal: return step::op::literal;
        case descriptor::kind::text: return step::op::text;
        case descriptor::kind::integer: return step::op::integer;
        case descriptor::kind::fixed: return step::op::fixed;
        case descriptor::kind::exponent: return step::op::exponent;
        case descriptor::kind::general: return step::op::general;
        case descriptor::kind::logical: return step::op::logical;
        case descriptor::kind::hex: return step::op::hex;
        default: return step::op::blanks;
        }
    }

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

// The read-only parts of the program image that holds this code, where the
// literal texts of the code lie: a text there never changes.
class read_only_image {
public:
    read_only_image() { dl_iterate_phdr(note_ranges, this); }

    bool holds(std::string_view text) const
    {
        const auto first = reinterpret_cast<std::uintptr_t>(text.data());
        for (std::size_t k = 0; k < count_; ++k) {
            const range& r = ranges_[k];
            if (first >= r.first && first < r.last && text.size() <= r.last - first) return true;
        }
        return false;
    }

private:
    struct range {
        std::uintptr_t first = 0;
        std::uintptr_t last = 0;  // one past
    };

    static int note_ranges(dl_phdr_info* info, std::size_t, void* data)
    {
        auto& image = *static_cast<read_only_image*>(data);
        const auto here = reinterpret_cast<std::uintptr_t>(&kMarker);
        bool ours = false;
        for (int k = 0; k < info->dlpi_phnum; ++k) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[k];
            if (segment.p_type != PT_LOAD) continue;
            const std::uintptr_t first = info->dlpi_addr + segment.p_vaddr;
            if (here >= first && here - first < segment.p_memsz) ours = true;
        }
        if (!ours) return 0;
        for (int k = 0; k < info->dlpi_phnum && image.count_ < kRanges; ++k) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[k];
            if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
            const std::uintptr_t first = info->dlpi_addr + segment.p_vaddr;
            image.ranges_[image.count_++] = {first, first + segment.p_memsz};
        }
        return 1;
    }

    static constexpr char kMarker = 0;  // a constant of this image, to find it by
    static constexpr std::size_t kRanges = 8;
    range ranges_[kRanges];
    std::size_t count_ = 0;
};

// Most layouts are literals of the code, handed over from the same place
// line after line: a small table remembers, by where the text lies, which
// layout it was. A text in the read-only part of the program is that layout
// still; any other is compared, since a layout built at run time may come
// back from the same place with other content.
struct recent_layout {
    const char* data = nullptr;
    std::size_t size = 0;
    bool fixed = false;
    const std::string* key = nullptr;
    const parsed_layout* layout = nullptr;
};

constinit recent_layout recent_layouts[256];

recent_layout& recent_slot(std::string_view text)
{
    const auto address = reinterpret_cast<std::uintptr_t>(text.data());
    return recent_layouts[(address ^ (address >> 8) ^ text.size()) % 256];
}

[[gnu::noinline]] const parsed_layout& parsed_anew(std::string_view text)
{
    recent_layout& slot = recent_slot(text);
    if (slot.data == text.data() && slot.size == text.size() && slot.key != nullptr && *slot.key == text) {
        return *slot.layout;
    }
    static const read_only_image image;
    const std::string* key = nullptr;
    const parsed_layout& layout = parsed_in_cache(text, key);
    slot = {text.data(), text.size(), image.holds(text), key, &layout};
    return layout;
}

inline const parsed_layout& parsed(std::string_view text)
{
    const recent_layout& slot = recent_slot(text);
    if (slot.data == text.data() && slot.size == text.size() && slot.fixed) return *slot.layout;
    return parsed_anew(text);
}

// ---------------------------------------------------------------------------
// The line being built: a buffer kept from earlier lines, written through a
// pointer, so that a field costs its characters and no more.

class line_builder {
public:
    // Room for n more characters, counted into the line; the caller writes
    // all n of them.
    char* extend(std::size_t n)
    {
        if (capacity_ - size_ < n) grow(n);
        char* p = data_.get() + size_;
        size_ += n;
        return p;
    }

    // The same, when the caller writes up to room characters (room >= n):
    // those beyond the n are not part of the line.
    char* extend_with_room(std::size_t n, std::size_t room)
    {
        if (capacity_ - size_ < room) grow(room);
        char* p = data_.get() + size_;
        size_ += n;
        return p;
    }

    void append(std::string_view text)
    {
        if (!text.empty()) std::memcpy(extend(text.size()), text.data(), text.size());
    }
    void append(std::size_t n, char c)
    {
        if (n != 0) std::memset(extend(n), c, n);
    }
    // The few blank columns before a field, as one copy of fixed size into
    // the room beyond the line.
    void append_blanks(std::size_t n)
    {
        static constexpr char blanks[kFewBlanks + 1] = "                ";
        if (n <= kFewBlanks) {
            std::memcpy(extend_with_room(n, kFewBlanks), blanks, kFewBlanks);
        } else {
            std::memset(extend(n), ' ', n);
        }
    }
    void push_back(char c) { *extend(1) = c; }

    std::size_t size() const { return size_; }
    char& operator[](std::size_t i) { return data_[i]; }
    void resize(std::size_t n) { size_ = n; }  // shorter only
    void clear() { size_ = 0; }
    std::string_view view() const { return std::string_view(data_.get(), size_); }

private:
    static constexpr std::size_t kFewBlanks = 16;

    void grow(std::size_t n)
    {
        const std::size_t capacity = std::max(std::max<std::size_t>(256, 2 * capacity_), size_ + n);
        auto data = std::make_unique<char[]>(capacity);
        if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// ---------------------------------------------------------------------------
// Fields. Each appends exactly its width to the line: the value right-aligned
// (a text longer than an A field is cut), or asterisks when it does not fit.

void append_right_aligned(line_builder& line, std::string_view body, int width)
{
    const auto w = static_cast<std::size_t>(width);
    char* p = line.extend(w);
    if (body.size() > w) {
        std::memset(p, '*', w);
    } else {
        const std::size_t blanks = w - body.size();
        std::memset(p, ' ', blanks);
        std::memcpy(p + blanks, body.data(), body.size());
    }
}

// NaN and the infinities inside a numeric field.
void append_non_finite(line_builder& line, float x, int width)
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

    magnitude_text(const magnitude_text&) = delete;
    magnitude_text& operator=(const magnitude_text&) = delete;

    std::string_view view() const { return text_; }

private:
    char small_[160];
    std::string large_;
    std::string_view text_;
};

// The pairs of digits 00 to 99, for writing integers two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the two digits of v (below 100) just before p; the first of them.
char* pair_before(char* p, std::size_t v)
{
    p -= 2;
    p[0] = kDigitPairs[v * 2];
    p[1] = kDigitPairs[v * 2 + 1];
    return p;
}

// The decimal digits of v ending just before end (at least one digit); the
// first of them. In 32 bits where the caller's value allows.
template <class Unsigned>
char* digits_before(char* end, Unsigned v)
{
    char* p = end;
    while (v >= 100u) {
        p = pair_before(p, static_cast<std::size_t>(v % 100u));
        v /= 100u;
    }
    if (v >= 10u) return pair_before(p, static_cast<std::size_t>(v));
    *--p = static_cast<char>('0' + v);
    return p;
}

// The digits of units with a point before its last decimals (at least one
// digit before the point), ending just before end; the first of them.
template <class Unsigned>
char* point_digits_before(char* p, Unsigned units, int decimals)
{
    int k = decimals;
    for (; k >= 2; k -= 2) {
        p = pair_before(p, static_cast<std::size_t>(units % 100u));
        units /= 100u;
    }
    if (k == 1) {
        *--p = static_cast<char>('0' + units % 10u);
        units /= 10u;
    }
    *--p = '.';
    return digits_before(p, units);
}

// |x| to the decimals, correctly rounded (to nearest, ties to even), as
// to_chars writes it, for the common case: up to 12 decimals and a scaled
// value below 2^53. A float has 24 significant bits and 5^12 < 2^29, so |x|
// times 10^decimals is exact in double and rounding it to an integer rounds
// the exact value. The text ends 16 characters before the end of the buffer;
// nothing when the case is not the common one.
std::optional<std::string_view> exact_fixed_digits(float x, int decimals, char (&buffer)[48])
{
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (decimals < 0 || decimals > 12) return std::nullopt;
    const double scaled = std::fabs(static_cast<double>(x)) * powers[decimals];
    if (!(scaled < 9007199254740992.0)) return std::nullopt;  // 2^53
    // Rounded to an integer to nearest, ties to even, as nearbyint does in
    // the default rounding mode: below 2^52, adding and taking away 2^52
    // leaves no fraction; from 2^52 on a double is a whole number already.
    constexpr double two_52 = 4503599627370496.0;
    const double whole = scaled < two_52 ? (scaled + two_52) - two_52 : scaled;
    const auto units = static_cast<std::uint64_t>(whole);
    char* end = buffer + 32;  // 16 characters beyond the text may be read
    if (decimals == 0) {
        char* first = digits_before(end, units);
        return std::string_view(first, static_cast<std::size_t>(end - first));
    }
    char* first = point_digits_before(end, units, decimals);
    return std::string_view(first, static_cast<std::size_t>(end - first));
}

// The field of a fixed value from its digits ("I.DDD", or "I" without
// decimals).
void append_fixed_digits(line_builder& line, std::string_view digits, bool negative, int width, int decimals)
{
    const std::size_t sign = negative ? 1 : 0;
    const std::size_t point = decimals == 0 ? 1 : 0;  // without decimals to_chars writes no point
    const auto w = static_cast<std::size_t>(width);
    // The zero before the point is written only when the field has room; a
    // field without decimals always keeps it.
    if (sign + digits.size() + point > w && decimals > 0 && digits.starts_with("0.")) {
        digits.remove_prefix(1);
    }
    const std::size_t size = sign + digits.size() + point;
    char* p = line.extend(w);
    if (size > w) {
        std::memset(p, '*', w);
        return;
    }
    const std::size_t blanks = w - size;
    std::memset(p, ' ', blanks);
    p += blanks;
    if (sign != 0) *p++ = '-';
    std::memcpy(p, digits.data(), digits.size());
    if (point != 0) p[digits.size()] = '.';
}

// The fields beyond the exact case: through to_chars.
[[gnu::noinline]] void append_fixed_converted(line_builder& line, float x, int width, int decimals)
{
    const magnitude_text text(x, std::chars_format::fixed, decimals);
    append_fixed_digits(line, text.view(), std::signbit(x), width, decimals);
}

// The fields beyond the common case below.
[[gnu::noinline]] void append_fixed_wide(line_builder& line, float x, int width, int decimals)
{
    char exact[48];
    const std::optional<std::string_view> digits = exact_fixed_digits(x, decimals, exact);
    if (!digits) return append_fixed_converted(line, x, width, decimals);
    append_fixed_digits(line, *digits, std::signbit(x), width, decimals);
}

void append_fixed(line_builder& line, float x, int width, int decimals)
{
    if (!std::isfinite(x)) return append_non_finite(line, x, width);
    // The point and the decimals alone fill the field: nothing to format.
    if (decimals >= width) {
        line.append(static_cast<std::size_t>(width), '*');
        return;
    }
    // The common field, up to 24 wide with up to 12 decimals, from the exactly
    // scaled value as exact_fixed_digits makes it: laid out right-aligned in a
    // field of blanks and copied in one piece of fixed size; the line keeps
    // room beyond its end for the part of the copy past the field.
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    constexpr std::size_t kWide = 24;
    const auto w = static_cast<std::size_t>(width);
    if (w > kWide || decimals < 0 || decimals > 12) return append_fixed_wide(line, x, width, decimals);
    const double scaled = std::fabs(static_cast<double>(x)) * powers[decimals];
    if (!(scaled < 9007199254740992.0)) return append_fixed_wide(line, x, width, decimals);  // 2^53
    constexpr double two_52 = 4503599627370496.0;
    const double whole = scaled < two_52 ? (scaled + two_52) - two_52 : scaled;
    std::uint64_t units = static_cast<std::uint64_t>(whole);
    // At most 16 digits, the point and the sign end at end; the field copied
    // ends there too, and the copy of fixed size reads on past it.
    char field[64];
    std::memset(field + 16, ' ', kWide);
    char* const end = field + 40;
    char* p = end;
    if (decimals == 0) {
        *--p = '.';  // a field without decimals still shows its point
        p = digits_before(p, units);
    } else {
        p = units <= 0xffffffffu ? point_digits_before(p, static_cast<std::uint32_t>(units), decimals)
                                 : point_digits_before(p, units, decimals);
    }
    const bool negative = std::signbit(x);
    std::size_t size = static_cast<std::size_t>(end - p) + (negative ? 1 : 0);
    // The zero before the point is written only when the field has room.
    if (size > w && decimals > 0 && p[0] == '0' && p[1] == '.') {
        ++p;
        --size;
    }
    if (size > w) {
        line.append(w, '*');
        return;
    }
    if (negative) *--p = '-';
    std::memcpy(line.extend_with_room(w, kWide), end - w, kWide);
}

// 0.d...dE+ee: always a zero before the point; asterisks when it cannot fit.
void append_exponent(line_builder& line, float x, int width, int decimals)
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
            if (c != '.') line.push_back(c);
        }
        const char* first = scientific.data() + e + 1;
        if (*first == '+') ++first;
        std::from_chars(first, scientific.data() + scientific.size(), exponent);
        ++exponent;
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    line.append(exponent < 0 ? "E-" : "E+");
    line.push_back(static_cast<char>('0' + magnitude / 10));
    line.push_back(static_cast<char>('0' + magnitude % 10));
}

// Fixed form for 0.1 <= |x| < 10^d, decided on the value before rounding;
// zero and every other value in exponent form.
void append_general(line_builder& line, float x, int width, int decimals)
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

void append_integer(line_builder& line, std::int32_t v, int width)
{
    char buffer[16];
    char* end = buffer + sizeof buffer;
    // The magnitude in 64 bits: the most negative integer has no positive twin.
    const std::int64_t wide = v;
    char* first = digits_before(end, static_cast<std::uint64_t>(wide < 0 ? -wide : wide));
    if (v < 0) *--first = '-';
    append_right_aligned(line, std::string_view(first, static_cast<std::size_t>(end - first)), width);
}

void append_hex(line_builder& line, std::int32_t v, int width)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(v), 16);
    for (char* c = buffer; c != result.ptr; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    append_right_aligned(line, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), width);
}

void append_text(line_builder& line, std::string_view text, int width)
{
    if (width < 0) {
        line.append(text);
        return;
    }
    append_right_aligned(line, text.substr(0, static_cast<std::size_t>(width)), width);
}

value::kind kind_written_by(step::op field)
{
    switch (field) {
    case step::op::text: return value::kind::text;
    case step::op::integer:
    case step::op::hex: return value::kind::integer;
    case step::op::logical: return value::kind::logical;
    default: return value::kind::real;
    }
}

[[noreturn]] void wrong_kind(step::op field, const value& v)
{
    static constexpr const char* kinds[] = {"an integer", "a real", "a logical", "a text"};
    throw std::invalid_argument(std::string("a layout field for ") + kinds[static_cast<int>(kind_written_by(field))] +
                                " was given " + kinds[static_cast<int>(v.type())]);
}

void append_field(line_builder& line, const step& s, const value& v)
{
    using op = step::op;
    switch (s.type) {
    case op::fixed:
        if (v.type() != value::kind::real) wrong_kind(s.type, v);
        return append_fixed(line, v.real(), s.width, s.decimals);
    case op::text:
        if (v.type() != value::kind::text) wrong_kind(s.type, v);
        return append_text(line, v.text(), s.width);
    case op::integer:
        if (v.type() != value::kind::integer) wrong_kind(s.type, v);
        return append_integer(line, v.integer(), s.width);
    case op::hex:
        if (v.type() != value::kind::integer) wrong_kind(s.type, v);
        return append_hex(line, v.integer(), s.width);
    case op::logical:
        if (v.type() != value::kind::logical) wrong_kind(s.type, v);
        return append_right_aligned(line, v.logical() ? "T" : "F", s.width);
    case op::exponent:
        if (v.type() != value::kind::real) wrong_kind(s.type, v);
        return append_exponent(line, v.real(), s.width, s.decimals);
    default:
        if (v.type() != value::kind::real) wrong_kind(s.type, v);
        return append_general(line, v.real(), s.width, s.decimals);
    }
}

// ---------------------------------------------------------------------------
// Running a layout against the values. Each finished line, with its newline,
// goes to the sink, so that a channel gets its lines without a list of them
// being built.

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
        --depth;
    }
    line_buffer(const line_buffer&) = delete;
    line_buffer& operator=(const line_buffer&) = delete;

    line_builder& get() { return line_; }

private:
    static inline std::size_t depth = 0;

    static line_builder& take()
    {
        const std::size_t k = depth++;
        if (k == 0) return first;
        return take_more(k);
    }

    [[gnu::noinline]] static line_builder& take_more(std::size_t k)
    {
        if (k > more.size()) more.push_back(std::make_unique<line_builder>());
        return *more[k - 1];
    }

    static constinit inline line_builder first{};  // the writer at work nearly always
    static constinit inline std::vector<std::unique_ptr<line_builder>> more{};

    line_builder& line_;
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
        bool more = walk(layout.steps);
        while (more && next_ < values_.size()) {
            // Taking up the layout again without a value field would never end.
            if (!layout.takes_values_on_reversion) {
                throw std::invalid_argument("values remain for a layout that takes none after its last group");
            }
            end_line();
            more = walk(layout.reversion_steps);
        }
        end_line();
    }

private:
    // False once a value field finds no value left: writing stops there.
    // Blank columns become blanks only when something follows them.
    bool walk(const std::vector<step>& steps)
    {
        for (const step& s : steps) {
            switch (s.type) {
            case step::op::blanks: pending_blanks_ += s.blanks; break;
            case step::op::literal:
                line_.append_blanks(pending_blanks_ + s.blanks);
                line_.append(s.literal);
                pending_blanks_ = 0;
                break;
            case step::op::new_line: end_line(); break;
            case step::op::group:
                pending_blanks_ += s.blanks;
                for (int r = 0; r < s.repeat; ++r) {
                    if (!walk(s.items)) return false;
                }
                break;
            default: {
                if (next_ >= values_.size()) return false;
                line_.append_blanks(pending_blanks_ + s.blanks);
                pending_blanks_ = 0;
                const value& v = values_[next_++];
                // The fields of most lines, without the general dispatch.
                if (s.type == step::op::text && s.width < 0 && v.type() == value::kind::text) {
                    line_.append(v.text());
                } else if (s.type == step::op::fixed && v.type() == value::kind::real) {
                    append_fixed(line_, v.real(), s.width, s.decimals);
                } else {
                    append_field(line_, s, v);
                }
                break;
            }
            }
        }
        return true;
    }

    void end_line()
    {
        line_.push_back('\n');
        sink_(line_.view());
        line_.clear();
        pending_blanks_ = 0;
    }

    std::span<const value> values_;
    Sink& sink_;
    line_buffer buffer_;
    line_builder& line_;
    std::size_t next_ = 0;
    std::size_t pending_blanks_ = 0;
};

// A plain line given a text for each field up to the first without a value:
// its size, its newline included, and the pieces written; nothing for any
// other case, which the general writer takes.
struct plain_line {
    std::size_t size = 0;
    std::size_t pieces = 0;
};

// Room for this many characters beyond a plain line is written over.
constexpr std::size_t kPlainSlack = 16;

std::optional<plain_line> measure_plain_line(const parsed_layout& layout, std::span<const value> values)
{
    if (!layout.plain || values.size() > layout.plain_fields) return std::nullopt;
    // Writing stops at a field that finds no value left, before its blanks.
    plain_line line{1, 0};  // the newline
    std::size_t next = 0;
    for (const auto& piece : layout.plain_pieces) {
        if (piece.literal != nullptr) {
            line.size += piece.blanks + piece.literal->size();
        } else {
            if (next == values.size()) break;
            const value& v = values[next++];
            if (v.type() != value::kind::text) return std::nullopt;
            line.size += piece.blanks + v.text().size();
        }
        ++line.pieces;
    }
    return line;
}

void fill_plain_line(char* p, const parsed_layout& layout, std::span<const value> values, const plain_line& line)
{
    std::size_t next = 0;
    for (const auto& piece : std::span(layout.plain_pieces).first(line.pieces)) {
        if (piece.blanks <= kPlainSlack) {
            std::memcpy(p, "                ", kPlainSlack);
        } else {
            std::memset(p, ' ', piece.blanks);
        }
        p += piece.blanks;
        const std::string_view text = piece.literal != nullptr ? std::string_view(*piece.literal) : values[next++].text();
        if (!text.empty()) std::memcpy(p, text.data(), text.size());
        p += text.size();
    }
    *p = '\n';
}

template <class Sink>
void run_layout(const parsed_layout& layout, std::span<const value> values, Sink&& sink)
{
    if (const std::optional<plain_line> plain = measure_plain_line(layout, values)) {
        line_buffer buffer;
        line_builder& line = buffer.get();
        fill_plain_line(line.extend_with_room(plain->size, plain->size + kPlainSlack), layout, values, *plain);
        sink(line.view());
        return;
    }
    layout_writer<std::remove_reference_t<Sink>>(values, sink).run(layout);
}

// A line without its newline.
std::string_view unended(std::string_view line) { return line.substr(0, line.size() - 1); }

}  // namespace

bound_layout::bound_layout(std::string_view layout) : parsed_(&parsed(layout)) {}

std::vector<std::string> lay_out(std::string_view layout, std::span<const value> values)
{
    std::vector<std::string> lines;
    run_layout(parsed(layout), values, [&](std::string_view line) { lines.emplace_back(unended(line)); });
    return lines;
}

namespace {

// Writes a layout's lines into a destination: a plain line where the
// destination gathers its lines, when it gives room.
void run_into(line_destination& destination, const parsed_layout& layout, std::span<const value> values)
{
    if (const std::optional<plain_line> plain = measure_plain_line(layout, values)) {
        if (char* room = destination.room(plain->size, kPlainSlack)) {
            fill_plain_line(room, layout, values, *plain);
            return;
        }
    }
    run_layout(layout, values, [&destination](std::string_view line) { destination.put(line); });
}

}  // namespace

void lay_out_into(line_destination& destination, std::string_view layout, std::span<const value> values)
{
    run_into(destination, parsed(layout), values);
}

void lay_out_into(line_destination& destination, const bound_layout& layout, std::span<const value> values)
{
    run_into(destination, *static_cast<const parsed_layout*>(layout.parsed_), values);
}

namespace {

// The columns of the fields of steps from column first on; false at a step
// that a line cannot be read back by.
bool append_field_columns(const std::vector<step>& steps, std::size_t& first, std::vector<field_columns>& fields)
{
    for (const step& s : steps) {
        first += s.blanks;
        switch (s.type) {
        case step::op::blanks: break;
        case step::op::literal: first += s.literal.size(); break;
        case step::op::new_line: return false;
        case step::op::group:
            for (int r = 0; r < s.repeat; ++r) {
                if (!append_field_columns(s.items, first, fields)) return false;
            }
            break;
        default:
            if (s.width < 0) return false;
            fields.push_back({kind_written_by(s.type), first, static_cast<std::size_t>(s.width)});
            first += static_cast<std::size_t>(s.width);
            break;
        }
    }
    return true;
}

}  // namespace

std::vector<field_columns> field_columns_of(std::string_view layout)
{
    std::vector<field_columns> fields;
    std::size_t first = 0;
    if (!append_field_columns(parsed(layout).steps, first, fields)) {
        throw std::invalid_argument("layout \"" + std::string(layout) + "\" cannot be read back: a new line or a field without a width");
    }
    return fields;
}

void write_text(std::string& text, std::string_view layout, std::initializer_list<value> values)
{
    // The first line fills the text; a write into a text has no further lines.
    const std::size_t length = text.size();
    bool first = true;
    run_layout(parsed(layout), std::span<const value>(values.begin(), values.size()), [&](std::string_view line) {
        if (!first) return;
        first = false;
        text.assign(unended(line).substr(0, length));
        text.resize(length, ' ');
    });
}

}  // namespace textio
