// The DOS wildcard rules, extended to long names. Pure, so that it can be fuzzed.
#pragma once

#include <string_view>

namespace platform::dos {

// The name part and the extension part (after the last period) match apart, without regard to
// case: '?' matches one character, or none once its part of the name has run out; '*' matches
// any run of characters. A pattern without a period matches names without an extension, except
// the lone "*", which matches every name.
bool MatchDosPattern(std::string_view pattern, std::string_view name);

}  // namespace platform::dos
