#include "browse/counter_text.h"

namespace enummern {

std::string CounterText(std::int64_t n, std::int64_t maxnr) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string when optimising.
  std::string text = " ";
  text += std::to_string(n);
  text += '/';
  text += std::to_string(maxnr);
  if (text.size() < 9) {
    text.insert(0, 9 - text.size(), ' ');
  } else {
    text.erase(0, text.size() - 9);
  }
  return text + " ";
}

} // namespace enummern
