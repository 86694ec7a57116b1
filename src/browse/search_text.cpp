#include "browse/search_text.h"

#include "db/cp1252.h"

namespace enummern {

void AppendSearchForm(std::string_view text, std::string& out) {
  for (const char c : text) {
    const unsigned char u = cp1252::UpperByte(static_cast<unsigned char>(c));
    switch (u) {
    case 0xC4: // Ä
      out += "AE";
      break;
    case 0xD6: // Ö
      out += "OE";
      break;
    case 0xDC: // Ü
      out += "UE";
      break;
    case 0xDF: // ß
      out += "SS";
      break;
    default:
      out += static_cast<char>(u);
    }
  }
}

std::string SearchForm(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  AppendSearchForm(text, out);
  return out;
}

bool LineMatches(std::string_view line1, std::string_view searchForm) {
  return LineMatcher(searchForm).Matches(line1);
}

bool LineMatcher::Matches(std::string_view line1) {
  line_.clear();
  AppendSearchForm(line1, line_);
  return line_.find(form_) != std::string::npos;
}

} // namespace enummern
