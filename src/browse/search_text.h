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
// Whether the search text occurs in line 1 by those rules, put plainly: the line's search
// form holds the text. LineMatcher gives the same answers faster.
bool LineMatches(std::string_view line1, std::string_view searchForm);

// The same test for a walk over many first lines, made once per search. A line goes into a
// buffer kept from line to line in upper case; Ä, Ö, Ü and ß are spelt out only in a line that
// holds one and could hold the text.
class LineMatcher {
public:
  explicit LineMatcher(std::string_view searchForm);
  bool Matches(std::string_view line1);

private:
  std::string form_;
  // The longest piece of the text without A, E, O, U and S, the letters that spelling out
  // writes: a line that holds the text holds this piece among its own bytes.
  std::string anchor_;
  std::string line_;
};

} // namespace enummern
