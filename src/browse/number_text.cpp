#include "browse/number_text.h"

namespace enummern {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Letters, digits and the code page's letters (0x80 and up) continue a word.
bool ContinuesWord(std::string_view text, std::size_t i) {
  if (i >= text.size()) {
    return false;
  }
  const auto u = static_cast<unsigned char>(text[i]);
  return IsDigit(text[i]) || IsAsciiLetter(text[i]) || (u >= 0xC0 && u != 0xD7 && u != 0xF7) || u == 0x8A ||
         u == 0x8C || u == 0x8E || u == 0x9A || u == 0x9C || u == 0x9E || u == 0x9F || u == 0xB5;
}

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '-';
}

// A Roman subtype "(i)" to "(vi)" at i, with a blank before it or none; gives its end.
std::size_t SubtypeEnd(std::string_view text, std::size_t i) {
  std::size_t k = i;
  if (k < text.size() && (text[k] == ' ' || text[k] == '\t')) {
    ++k;
  }
  if (k >= text.size() || text[k] != '(') {
    return i;
  }
  const std::size_t from = ++k;
  while (k < text.size() && (text[k] == 'i' || text[k] == 'I' || text[k] == 'v' || text[k] == 'V')) {
    ++k;
  }
  if (k == from || k - from > 3 || k >= text.size() || text[k] != ')') {
    return i;
  }
  return k + 1;
}

} // namespace

std::optional<NumberText> ReadNumberText(std::string_view text, std::size_t at, bool bareDigits) {
  std::size_t k = at;
  if (k < text.size() && (text[k] == 'E' || text[k] == 'e')) {
    ++k;
    if (k < text.size() && IsSeparator(text[k])) {
      ++k;
    }
  } else if (!bareDigits) {
    return std::nullopt;
  }
  const std::size_t digits = k;
  while (k < text.size() && IsDigit(text[k])) {
    ++k;
  }
  if (k - digits < 3 || k - digits > 4) {
    return std::nullopt;
  }
  NumberText read;
  read.number = "E"; // appended: GCC 12 warns falsely on "literal" + std::string
  read.number.append(text.substr(digits, k - digits));
  read.endWithoutLetter = k;
  if (k < text.size() && IsAsciiLetter(text[k]) && !ContinuesWord(text, k + 1)) {
    read.number += static_cast<char>(text[k] | 0x20);
    ++k;
  } else if (k + 1 < text.size() && IsSeparator(text[k]) && IsAsciiLetter(text[k + 1]) && !ContinuesWord(text, k + 2) &&
             // "E 200 E 202": the letter starts the next number.
             !((text[k + 1] == 'E' || text[k + 1] == 'e') && ReadNumberText(text, k + 1, false))) {
    read.number += static_cast<char>(text[k + 1] | 0x20);
    read.spacedLetter = true;
    k += 2;
  }
  if (ContinuesWord(text, k)) {
    return std::nullopt;
  }
  read.end = SubtypeEnd(text, k);
  if (read.spacedLetter) {
    read.endWithoutLetter = SubtypeEnd(text, read.endWithoutLetter);
  }
  return read;
}

} // namespace enummern
