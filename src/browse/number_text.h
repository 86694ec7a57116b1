#pragma once
// Reading an E-number as people and labels write it. One reader for the label check and for
// the numbers given to `enummern`, so a number one of them knows the other knows too.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace enummern {

struct NumberText {
  std::string number;        // the database's form: "E330", "E150d" (the letter in lower case)
  std::size_t end = 0;       // where the number ends in the text, its subtype included
  bool spacedLetter = false; // the letter stood apart ("E 150 d"); without it the number ends before it
  std::size_t endWithoutLetter = 0;
};

// The E-number that starts at `at`: "E" or "e" (left out only where `bareDigits` allows it),
// a blank or hyphen or none, three or four digits, a letter joined to them or standing alone
// after one blank or hyphen ("E150d", "E 150 d", "E-472-e"), then a Roman subtype in brackets
// ("E160b(i)", "E 160b (ii)"), which belongs to the number but not to its database form. The
// number must end a word: "E330g5", "E10" and "E12345" are none. Blanks here are the ASCII
// blank and tab; the caller has made line ends and no-break spaces blanks where they count.
std::optional<NumberText> ReadNumberText(std::string_view text, std::size_t at, bool bareDigits);

} // namespace enummern
