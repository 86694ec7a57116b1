#include "support/shipped_heads.h"

#include "db/blanks.h"
#include "db/cp1252.h"
#include "support/database_fixture.h"

#include <sstream>

namespace enummern::testing {

std::vector<EntryHead> ShippedHeads(const std::string& sourcePath) {
  std::istringstream in(ReadBytes(sourcePath));
  std::vector<EntryHead> heads;
  std::string line;
  // Five lines an entry; the first holds the number, blanks, the name.
  for (std::size_t k = 0; std::getline(in, line); ++k) {
    if (k % 5 != 0) {
      continue;
    }
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const std::size_t blank = line.find(' ');
    const std::string bytes = cp1252::FromUtf8Replacing(line, '?');
    const std::size_t cut = blank == std::string::npos ? bytes.size() : bytes.find(' ');
    heads.push_back({static_cast<std::int64_t>(heads.size() + 1), bytes.substr(0, cut),
                     std::string(TrimBlanks(cut < bytes.size() ? std::string_view(bytes).substr(cut) : ""))});
  }
  return heads;
}

} // namespace enummern::testing
