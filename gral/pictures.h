#pragma once

// The closing pictures, each on iuout.
void happyface();
void sator();
void carmag33();
void endfun1();
void tetrakis();
void tetratemple1();
void tetratemple2();
void offsetnf();
void offsetrf();
