#pragma once

#include <cstdint>
#include <string>

// Number-to-text conversion into fixed-length texts. cstr keeps its size (the
// caller's declared length); the field fills it from its first position and
// the rest is set to blanks.

void intg2char(std::string& cstr, std::int32_t& nchar, std::int32_t nmax, std::int32_t ival);
void real2charf1(std::string& cstr, std::int32_t& nchar, std::int32_t ndec, std::int32_t nmax, float rval);
// The fixed field real2charf1 chooses for a finite value with ndec >= 0: the
// width nchar and the decimals written, fewer than ndec where the width is
// cut to nmax; decimals below 0 when no field of nmax characters holds the
// value (real2charf1 then fills the text with nines).
struct real2charf1_field {
    std::int32_t width;
    std::int32_t decimals;
};
real2charf1_field real2charf1_field_of(float rval, std::int32_t ndec, std::int32_t nmax);
// The digits before the point of x >= 1 as real2charf1 counts them: 1 +
// trunc(0.4342945 ln x) in single precision, sometimes one more than there
// are; 40 for what no float holds.
std::int32_t integer_digits(float x);
void real2charfe(std::string& cstr, std::int32_t nchar, float rval);
void careafmpn(std::string& cstr, std::int32_t m, std::int32_t n, float rval);
void careaempn(std::string& cstr, std::int32_t m, std::int32_t n, float rval);
