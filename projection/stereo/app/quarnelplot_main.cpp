/*
 * Entry point of the program, which returns the exit status that quarnelplot_main gives.
 */
#include "projection/stereo/app/quarnelplot.h"

int main() { return quarnelplot_main(); }
