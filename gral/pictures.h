#pragma once

// The closing pictures, each on iuout.
//
// The bottom layer of the fault pictures is the section sign, the byte 164 of
// the character set they were drawn in. A console whose character set is
// UTF-8 shows that byte as a replacement character: there the sign is written
// in UTF-8 instead. The console's character set is that of the locale named
// (its LC_CTYPE category); "" names the environment's, from LC_ALL, LC_CTYPE
// or LANG. A locale that cannot be loaded counts as not UTF-8. Chosen once, at
// start-up; the program's own locale stays the C locale.
void choose_section_sign(const char* locale_name);

void happyface();
void sator();
void carmag33();
void endfun1();
void tetrakis();
void tetratemple1();
void tetratemple2();
void offsetnf();
void offsetrf();
