#pragma once

// Whether the tests are to write their expected files rather than compare
// with them: QUARNEL_UPDATE_FIXTURES=1 in the environment, and no other value
// (an empty or "0" setting compares as usual). Review what was written before
// committing it.

#include <cstdlib>
#include <string_view>

namespace fixtures {

inline bool updating()
{
    const char* update = std::getenv("QUARNEL_UPDATE_FIXTURES");
    return update != nullptr && std::string_view(update) == "1";
}

}  // namespace fixtures
