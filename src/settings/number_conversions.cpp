#include "settings/number_conversions.h"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace enummern {

NumberLocale GermanNumbers() {
  return NumberLocale{',', '.'};
}
NumberLocale EnglishNumbers() {
  return NumberLocale{'.', ','};
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A number taken apart while scanning: only what std::from_chars needs, so the conversion itself
// never depends on the process locale.
struct NumberParts {
  bool negative = false;
  std::string intDigits;
  std::string fracDigits;
  std::int64_t exponent = 0;
};

// Exponents far beyond what a double can hold are capped, so "1e99999999999999999999" neither
// overflows our own arithmetic nor hands the parser absurd input; the outcome is the same.
constexpr std::int64_t kExponentCap = 1'000'000;

void AddExponentDigit(std::int64_t& exponent, char digit) {
  if (exponent < kExponentCap) {
    exponent = exponent * 10 + (digit - '0');
  }
}

// A sign at s[i], taken when there.
void TakeSign(std::string_view s, std::size_t& i, bool& negative) {
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
}

void TakeDigits(std::string_view s, std::size_t& i, std::string& digits) {
  while (i < s.size() && IsDigit(s[i])) {
    digits += s[i++];
  }
}

// What follows an exponent's letter: a sign and digits. Without a digit there is no exponent:
// false, and i stays where it was.
bool TakeExponent(std::string_view s, std::size_t& i, std::int64_t& exponent) {
  std::size_t j = i;
  bool negative = false;
  TakeSign(s, j, negative);
  if (j == s.size() || !IsDigit(s[j])) {
    return false;
  }
  while (j < s.size() && IsDigit(s[j])) {
    AddExponentDigit(exponent, s[j++]);
  }
  if (negative) {
    exponent = -exponent;
  }
  i = j;
  return true;
}

// Decimal magnitude of the leading nonzero digit (1234 -> 3, 0.05 -> -2); nothing for zero.
std::optional<std::int64_t> Magnitude(const NumberParts& parts) {
  const auto firstInt = parts.intDigits.find_first_not_of('0');
  if (firstInt != std::string::npos) {
    return static_cast<std::int64_t>(parts.intDigits.size() - firstInt) - 1 + parts.exponent;
  }
  const auto firstFrac = parts.fracDigits.find_first_not_of('0');
  if (firstFrac != std::string::npos) {
    return -static_cast<std::int64_t>(firstFrac) - 1 + parts.exponent;
  }
  return std::nullopt;
}

struct Converted {
  double value = 0;
  bool overflow = false; // too large for a double; value is then the largest one with the sign
};

Converted Convert(const NumberParts& parts) {
  std::string text = parts.intDigits.empty() ? "0" : parts.intDigits;
  if (!parts.fracDigits.empty()) {
    text += '.';
    text += parts.fracDigits;
  }
  text += 'e';
  text += std::to_string(parts.exponent);

  Converted result;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result.value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    const auto magnitude = Magnitude(parts);
    result.overflow = magnitude && *magnitude > 0;
    result.value = result.overflow ? DBL_MAX : 0.0;
  } else if (ec != std::errc()) {
    result.value = 0.0;
  }
  if (parts.negative) {
    result.value = -result.value;
  }
  // "-0" is plain zero: nobody wants to see a minus on it when it is written back.
  result.value += 0.0;
  return result;
}

} // namespace

double LeadingNumber(std::string_view text) {
  // Blanks, tabs and line feeds count nowhere, not even inside the number: "1 2" is 12.
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') {
      s += c;
    }
  }

  NumberParts parts;
  std::size_t i = 0;
  TakeSign(s, i, parts.negative);
  TakeDigits(s, i, parts.intDigits);
  if (i < s.size() && s[i] == '.') {
    ++i;
    TakeDigits(s, i, parts.fracDigits);
  }
  if (parts.intDigits.empty() && parts.fracDigits.empty()) {
    return 0.0;
  }
  // The exponent belongs to the number only when digits follow: "1e" and "1e+" are just 1.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    ++i;
    TakeExponent(s, i, parts.exponent);
  }
  // A number too large for a double stays the largest one there is: everything downstream keeps
  // working with a finite value.
  return Convert(parts).value;
}

std::optional<double> LocaleNumber(std::string_view text, const NumberLocale& locale) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) {
    ++begin;
  }
  while (end > begin && isBlank(text[end - 1])) {
    --end;
  }
  const std::string_view s = text.substr(begin, end - begin);

  NumberParts parts;
  std::size_t i = 0;
  TakeSign(s, i, parts.negative);
  // Group separators only between digits: "1.234" but not ".1" or "1..2" (German).
  while (i < s.size()) {
    if (IsDigit(s[i])) {
      parts.intDigits += s[i++];
    } else if (s[i] == locale.groupSeparator && s[i] != locale.decimalSeparator && !parts.intDigits.empty() &&
               i + 1 < s.size() && IsDigit(s[i + 1])) {
      ++i;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == locale.decimalSeparator) {
    ++i;
    TakeDigits(s, i, parts.fracDigits);
  }
  if (parts.intDigits.empty() && parts.fracDigits.empty()) {
    return std::nullopt;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (!TakeExponent(s, i, parts.exponent)) {
      return std::nullopt;
    }
  }
  if (i != s.size()) {
    return std::nullopt;
  }
  const Converted converted = Convert(parts);
  // A value no double can hold does not convert, like any other unusable text.
  if (converted.overflow) {
    return std::nullopt;
  }
  return converted.value;
}

std::string NumberText(double value, const NumberLocale& locale) {
  value += 0.0; // no "-0"
  // Fifteen significant digits, the shortest form: whole numbers come out as plain digits, very
  // large or very small ones with an exponent ("1E+15"). std::to_chars ignores the process
  // locale, so the decimal separator is ours to put in.
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
  for (char& c : text) {
    if (c == '.') {
      c = locale.decimalSeparator;
    } else if (c == 'e') {
      c = 'E';
    }
  }
  return text;
}

} // namespace enummern
