#include "projection/stereo/frame.h"

void repstereo() {}
void srepstereo0(std::int32_t) {}
void srepstereolabel1(std::string&, std::int32_t&, std::int32_t&, std::int32_t) {}
void srepstereonp(std::int32_t&, std::int32_t) {}
