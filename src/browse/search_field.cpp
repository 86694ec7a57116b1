#include "browse/search_field.h"

#include "browse/number_text.h"

#include <algorithm>

namespace enummern {

std::optional<std::u16string> TransliterateField(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 4);
  bool replaced = false;
  for (const char16_t c : text) {
    const char16_t* with = nullptr;
    switch (c) {
    case u'Ä':
      with = u"Ae";
      break;
    case u'Ö':
      with = u"Oe";
      break;
    case u'Ü':
      with = u"Ue";
      break;
    case u'ä':
      with = u"ae";
      break;
    case u'ö':
      with = u"oe";
      break;
    case u'ü':
      with = u"ue";
      break;
    case u'ß':
      with = u"ss";
      break;
    default:
      out += c;
      continue;
    }
    out += with;
    replaced = true;
  }
  if (!replaced) {
    return std::nullopt;
  }
  return out;
}

namespace {

char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (AsciiUpper(a[k]) != AsciiUpper(b[k])) {
      return false;
    }
  }
  return true;
}

} // namespace

std::optional<std::string> FieldNumber(std::string_view text) {
  // Pasted numbers come with blanks around them, a no-break space among them.
  constexpr std::string_view kBlanks = " \t\xA0";
  const std::size_t from = text.find_first_not_of(kBlanks);
  if (from == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view number = text.substr(from, text.find_last_not_of(kBlanks) + 1 - from);
  std::optional<NumberText> read = ReadNumberText(number, 0, true);
  if (!read || read->end != number.size()) {
    return std::nullopt;
  }
  return std::move(read->number);
}

bool HoldsNumber(std::string_view line1, std::string_view number) {
  // The number stands left in the line's first six characters, a blank after it.
  const std::string_view head = line1.substr(0, std::min<std::size_t>(line1.find(' '), 6));
  if (SameLetters(head, number)) {
    return true;
  }
  const bool withoutLetter = !number.empty() && number.back() >= '0' && number.back() <= '9';
  const char last = head.empty() ? '\0' : AsciiUpper(head.back());
  return withoutLetter && head.size() == number.size() + 1 && last >= 'A' && last <= 'Z' &&
         SameLetters(head.substr(0, number.size()), number);
}

} // namespace enummern
