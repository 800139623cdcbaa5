#include "projection/stereo/circles.h"

void dspgcfadn(const float*, const float*, std::int32_t) {}
void dspscafaph(float, float, float, float, float) {}
void axfram(float, float) {}
void sdspgc(std::int32_t&, std::int32_t) {}
