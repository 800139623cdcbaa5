#include "gral/conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <unordered_map>

#include "gral/headtail.h"
#include "gral/layout.h"
#include "gral/text.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {

const routine_identity kIntg2char("intg2char", "3.00", "16-12-98");
const routine_identity kReal2charf1("real2charf1", " 1.3", "30-01-2010");
const routine_identity kReal2charfe("real2charfe", " 2.0", "2015-11-19");
const routine_identity kCareafmpn("careafmpn", " 1.2", "16-04-2010");
const routine_identity kCareaempn("careaempn", " 1.1", "16-04-2010");

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

std::int32_t saturated(std::int64_t v) { return static_cast<std::int32_t>(std::min<std::int64_t>(v, kLargest)); }

std::int32_t length_of(const std::string& cstr) { return saturated(static_cast<std::int64_t>(cstr.size())); }

// Run-time formats: "(i7)", "(f6.2)", "(e9.2)", without blanks or leading
// zeros, held in 8 characters. A field of a layout has a fixed width, so each
// count is written by the layout whose field is exactly as wide as the count
// (1 or 2 digits: widths and decimals stay below 100).
std::string integer_format(std::int32_t m)
{
    std::int32_t digits = 0;
    integlen(digits, m);
    std::string format(8, ' ');
    textio::write_text(format, digits == 1 ? "('(i',i1,')')" : "('(i',i2,')')", {m});
    return format;
}

std::string real_format(std::string_view opening, std::int32_t m, std::int32_t n)
{
    static constexpr std::string_view layouts[2][2] = {
        {"(a,i1,'.',i1,')')", "(a,i1,'.',i2,')')"},
        {"(a,i2,'.',i1,')')", "(a,i2,'.',i2,')')"},
    };
    std::int32_t m_digits = 0;
    std::int32_t n_digits = 0;
    integlen(m_digits, m);
    integlen(n_digits, n);
    std::string format(8, ' ');
    textio::write_text(format, layouts[m_digits - 1][n_digits - 1], {opening, m, n});
    return format;
}

// The report of a format that cannot be written into cstr, which keeps the
// marker: one X, the rest blank.
void invalid_format_report(std::string& cstr, const routine_identity& id, std::string_view what,
                           std::span<const textio::value> counts)
{
    errorhead(id);
    textio::write(iocom.iuout, "(3(1x,a,1x,i10))", counts);
    textio::write(iocom.iuout, "(1x,a)", {what});
    textio::write(iocom.iuout, "(1x,a)", {" ===> fill with X"});
    errortail00();
    assign_text(cstr, "X");
}

// The field (letter)m.n written into cstr when valid. A text shorter than the
// field breaks the caller's duty and is reported like an invalid format, with
// the text's length added to the counts.
void write_real_field(std::string& cstr, const routine_identity& id, std::string_view letter, bool valid,
                      std::int32_t m, std::int32_t n, float rval)
{
    const std::int32_t length = length_of(cstr);
    if (valid && m <= length) {
        // A valid format is built once and kept: the number writers of the
        // plot file ask for the same few formats for every coordinate.
        static std::unordered_map<std::int32_t, std::string> formats;
        const std::int32_t key = (letter == "e" ? 10000 : 0) + m * 100 + n;
        auto format = formats.find(key);
        if (format == formats.end()) {
            format = formats.emplace(key, real_format(std::string("(").append(letter), m, n)).first;
        }
        textio::write_text(cstr, format->second, {rval});
        return;
    }
    const std::string what = std::string(letter).append("m.n is not a valid format");
    if (m <= length) {
        const textio::value counts[] = {"m =", m, "n =", n};
        invalid_format_report(cstr, id, what, counts);
    } else {
        const textio::value counts[] = {"m =", m, "n =", n, "length =", length};
        invalid_format_report(cstr, id, what, counts);
    }
}

// Positions 1 to count of cstr (as far as it reaches) become '9'; the rest of
// the text stays as it was.
void fill_with_nines(std::string& cstr, std::int32_t count)
{
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, length_of(cstr)));
    cstr.replace(0, n, n, '9');
}

// The lines shared by the reports of a number that needs more positions than
// it has.
void positions_lacking(std::int32_t positions)
{
    textio::write(iocom.iuout, "(3(1x,a,1x,i20))", {"with only ", positions, "digits"});
    textio::write(iocom.iuout, "(1x,a)", {"==> NEED LONGER CHARACTER STRING"});
}

void filled_with_nines_report(std::int32_t nmax)
{
    positions_lacking(nmax);
    textio::write(iocom.iuout, "(3(1x,a,1x,i20))", {"==> fill with 9 and set nchar =", nmax});
    errortail00();
}

// 1 + trunc(0.4342945 ln x), in single precision: the digits before the point
// of x >= 1, sometimes one more. A finite float keeps the product below 39;
// the guard keeps the conversion to an integer defined whatever comes, and
// counts more digits than any float has.
std::int32_t logarithm_digits(float x)
{
    const float decimal_log = 0.4342945f * std::log(x);
    if (!(decimal_log >= 0.0f && decimal_log < 39.0f)) return 40;
    return static_cast<std::int32_t>(decimal_log) + 1;
}

}  // namespace

// The same count without the logarithm where it cannot differ (every plot
// coordinate is counted here): the logarithm above is within 2e-6 of the
// exact decimal logarithm (the error of logf, of the constant and of the
// product), and a value more than 1e-4 (relative) away from every power of
// ten has an exact logarithm more than 4e-5 away from every whole number,
// so both truncate alike. Values close to a power of ten, and those of 10^8
// and more, are counted by the logarithm.
std::int32_t integer_digits(float x)
{
    static constexpr float kPowers[] = {1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f};
    if (!(x >= 1.01f)) return logarithm_digits(x);
    std::int32_t digits = 1;
    for (const float power : kPowers) {
        if (x < power * 0.9999f) return digits;
        if (x <= power * 1.0001f) return logarithm_digits(x);
        ++digits;
    }
    return logarithm_digits(x);
}

namespace {

// One unit of the ndec-th decimal as a float. The powers of ten up to 10^10
// are exact floats, so up to 10 decimals the single rounding is the division
// and the result is the correctly rounded float of 10^-ndec. A power beyond
// the float range stops the loop (the unit is then 0).
float unit_of_decimal(std::int32_t ndec)
{
    float power = 1.0f;
    for (std::int32_t i = 0; i < ndec && power <= std::numeric_limits<float>::max(); ++i) power *= 10.0f;
    return 1.0f / power;
}

}  // namespace

void intg2char(std::string& cstr, std::int32_t& nchar, std::int32_t nmax, std::int32_t ival)
{
    integlen(nchar, ival);
    if (nchar > nmax) {
        errorhead(kIntg2char);
        textio::write(iocom.iuout, "(3(1x,a,1x,i20))", {"Cannot write integer =", ival});
        filled_with_nines_report(nmax);
        fill_with_nines(cstr, nmax);
        nchar = nmax;
        return;
    }
    const std::int32_t length = length_of(cstr);
    if (nchar > length) {
        const textio::value counts[] = {"m =", nchar, "length =", length};
        invalid_format_report(cstr, kIntg2char, "im is not a valid format", counts);
        return;
    }
    textio::write_text(cstr, integer_format(nchar), {ival});
}

real2charf1_field real2charf1_field_of(float rval, std::int32_t ndec, std::int32_t nmax)
{
    // The guard g is one unit of the last decimal: d then counts the integer
    // digits after rounding to ndec decimals (sometimes one more).
    const float g = unit_of_decimal(ndec) + 1e-7f;
    const float lo = rval - g;
    const float hi = rval + g;
    std::int64_t d = 1;
    std::int64_t width = 0;  // wide enough for any ndec
    if (hi <= -1.0f) {
        d = integer_digits(std::fabs(lo));
        width = d + ndec + 2;
    } else if (rval < 0.0f) {
        width = std::int64_t{ndec} + 3;
    } else if (lo < 1.0f) {
        width = std::int64_t{ndec} + 2;
    } else {
        d = integer_digits(hi);
        width = d + ndec + 1;
    }
    // Cut decimals keep the sign's position for either sign: a positive
    // value then begins with a blank.
    std::int64_t k = ndec;
    if (width > nmax) {
        width = nmax;
        k = nmax - d - 2;
    }
    return {static_cast<std::int32_t>(width), static_cast<std::int32_t>(std::max<std::int64_t>(k, -1))};
}

void real2charf1(std::string& cstr, std::int32_t& nchar, std::int32_t ndec, std::int32_t nmax, float rval)
{
    if (ndec < 0) {
        // No caller asks for negative decimals: the format is invalid.
        nchar = nmax;
        careafmpn(cstr, nchar, ndec, rval);
        return;
    }
    real2charf1_field field{};
    if (std::isfinite(rval)) {
        field = real2charf1_field_of(rval, ndec, nmax);
    } else {
        // Counted as 4 integer digits.
        const std::int64_t width = std::int64_t{ndec} + 5;
        errorhead(kReal2charf1);
        textio::write(iocom.iuout, "(1x,a,1x,f30.5)", {"Cannot get size of real =", rval});
        textio::write(iocom.iuout, "(3(1x,a,1x,i20))",
                      {"set n before =", std::int32_t{4}, "set nchar =", saturated(width),
                       "Watch for NaN or +/-Inf in output ?"});
        errortail00();
        field = width > nmax ? real2charf1_field{nmax, static_cast<std::int32_t>(std::max<std::int64_t>(nmax - 6, -1))}
                             : real2charf1_field{static_cast<std::int32_t>(width), ndec};
    }
    nchar = field.width;
    if (field.decimals < 0) {
        errorhead(kReal2charf1);
        textio::write(iocom.iuout, "(1x,a,1x,f30.5)", {"Cannot write real =", rval});
        filled_with_nines_report(nmax);
        fill_with_nines(cstr, nmax);
        return;
    }
    careafmpn(cstr, nchar, field.decimals, rval);
}

void real2charfe(std::string& cstr, std::int32_t nchar, float rval)
{
    const float x = std::fabs(rval);
    bool exponent = false;
    std::int64_t k = 0;  // 64 bits: nchar - 7 exists for any nchar
    if (rval == 0.0f) {
        k = std::int64_t{nchar} - 3;
    } else if (x > 9.0f && std::isfinite(x)) {
        k = std::int64_t{nchar} - integer_digits(x) - 2;
        if (k < 1) {
            exponent = true;
            k = std::int64_t{nchar} - 7;
        }
    } else if (x >= 1e-5f && x <= 9.0f) {
        k = std::int64_t{nchar} - 3;
    } else {
        // Below 1e-5, and NaN and the infinities.
        exponent = true;
        k = std::int64_t{nchar} - 7;
    }
    if (k < 1) {
        errorhead(kReal2charfe);
        textio::write(iocom.iuout, rval == 0.0f ? "(1x,a,1x,f12.5)" : "(1x,a,1x,e12.5)",
                      {"Cannot write real =", rval});
        positions_lacking(nchar);
        textio::write(iocom.iuout, "(1x,a)", {"==> fill with 9"});
        errortail00();
        fill_with_nines(cstr, nchar);
        return;
    }
    if (exponent) {
        careaempn(cstr, nchar, static_cast<std::int32_t>(k), rval);
    } else {
        careafmpn(cstr, nchar, static_cast<std::int32_t>(k), rval);
    }
}

void careafmpn(std::string& cstr, std::int32_t m, std::int32_t n, float rval)
{
    const bool valid = m > 0 && m <= 99 && n >= 0 && n < m;
    write_real_field(cstr, kCareafmpn, "f", valid, m, n, rval);
}

void careaempn(std::string& cstr, std::int32_t m, std::int32_t n, float rval)
{
    // Sign, "0", point, n digits, "E", exponent sign and two digits; without
    // a digit the form shows nothing of the value.
    const bool valid = m >= 7 && m <= 99 && n >= 1 && n <= m - 7;
    write_real_field(cstr, kCareaempn, "e", valid, m, n, rval);
}
