#pragma once
// The search field types German umlauts and ß as two letters, and takes an E-number in every
// form the terminal takes.

#include <optional>
#include <string>
#include <string_view>

namespace enummern {

// Ä Ö Ü ä ö ü ß -> Ae Oe Ue ae oe ue ss, each character at most once, in one pass.
// Nothing when the text holds none of them.
std::optional<std::u16string> TransliterateField(std::u16string_view text);

// Where the caret goes after a replacement: one character behind where the edit left it.
inline int CaretAfterReplacement(int caret) {
  return caret + 1;
}

// The E-number the field names, in the database's form, read as the terminal reads one:
// "E 471", "E-471", "e471" and "471" (blanks around it allowed) => "E471", "e 160 b" =>
// "E160b". Nothing for any other text (Windows-1252), which is searched as it stands.
std::optional<std::string> FieldNumber(std::string_view text);

// Whether line 1 belongs to `number` (FieldNumber's form): its number is that one, in either
// case, or that one plus a letter when `number` has none ("E160" finds E160a, not E1600).
bool HoldsNumber(std::string_view line1, std::string_view number);

} // namespace enummern
