#include "projection/stereo/projections.h"

void spron(float*, float*, const float*, const float*, std::int32_t) {}
void wulfn(float*, float*, const float*, const float*, std::int32_t) {}
void schmidtn(float*, float*, const float*, const float*, std::int32_t) {}
void sspro(std::int32_t&, std::int32_t) {}
void swulf(float&, std::int32_t) {}
void sschmidt(float&, std::int32_t) {}
