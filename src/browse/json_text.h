#pragma once
// JSON for scripts: the terminal's --json answers and the data tool's show.

#include <string>
#include <string_view>

namespace enummern {

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view utf8);

} // namespace enummern
