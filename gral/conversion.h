#pragma once

#include <cstdint>
#include <string>

// Number-to-text conversion into fixed-length texts. cstr keeps its size (the
// caller's declared length); the field fills it from its first position and
// the rest is set to blanks.

void intg2char(std::string& cstr, std::int32_t& nchar, std::int32_t nmax, std::int32_t ival);
void real2charf1(std::string& cstr, std::int32_t& nchar, std::int32_t ndec, std::int32_t nmax, float rval);
void real2charfe(std::string& cstr, std::int32_t nchar, float rval);
void careafmpn(std::string& cstr, std::int32_t m, std::int32_t n, float rval);
void careaempn(std::string& cstr, std::int32_t m, std::int32_t n, float rval);
