#pragma once
// How the search compares: both sides in upper case by the code page, with Ä, Ö, Ü and ß
// spelt AE, OE, UE and SS, so "Citronensäure" is found by "citronensaeure" and the other
// way round.

#include <string>
#include <string_view>

namespace enummern {

// Upper case, then the umlauts and ß in two letters.
std::string SearchForm(std::string_view text);
// Appends SearchForm(text) to out (no allocation when out has room).
void AppendSearchForm(std::string_view text, std::string& out);
// Whether the search text occurs in line 1 by those rules.
bool LineMatches(std::string_view line1, std::string_view searchForm);

// The same test for a walk over many first lines: the lines' search form goes into one buffer
// kept from line to line, so the walk does not allocate for every entry.
class LineMatcher {
public:
  explicit LineMatcher(std::string_view searchForm) : form_(searchForm) {}
  bool Matches(std::string_view line1);

private:
  std::string form_;
  std::string line_;
};

} // namespace enummern
