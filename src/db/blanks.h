#pragma once
// Blanks around the texts of the data file and the window: only the space character counts,
// as it always has; tabs and other white space are part of the text.

#include <string_view>

namespace enummern {

inline std::string_view TrimTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  return TrimTrailingBlanks(s);
}

} // namespace enummern
