#pragma once
// The rules every data file keeps, checked on its plain text (Windows-1252 bytes).

#include <string>
#include <vector>

namespace enummern::tool {

struct Violation {
  long line; // 1-based line of the plain text
  std::string message;
};

// Checks plain bytes; every line must end in CR LF (a source text has been given CR LF
// line ends before it is checked, as encode gives them).
std::vector<Violation> CheckPlainText(const std::string& plain);

} // namespace enummern::tool
