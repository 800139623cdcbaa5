#include "projection/stereo/axes.h"

void dspaxfapn(const float*, const float*, std::int32_t) {}
void dspaxfadrn(const float*, const float*, const float*, std::int32_t) {}
void sdspaxsymb(std::int32_t&, std::int32_t&, std::int32_t) {}
