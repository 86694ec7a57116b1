#pragma once
// The three ways settings texts become numbers and back.

#include <optional>
#include <string>
#include <string_view>

namespace enummern {

// The user's number format; the UI fills it from the system locale, tests set it.
struct NumberLocale {
  char decimalSeparator = '.';
  char groupSeparator = ',';
};
NumberLocale GermanNumbers();  // ',' and '.'
NumberLocale EnglishNumbers(); // '.' and ','

// Locale-independent: leading blanks skipped, blanks, tabs and line feeds inside the number
// skipped, the longest prefix forming a number (sign, digits, ".", digits, exponent) is the
// value, the rest ignored; no prefix gives 0. "7.5" -> 7.5, "7,5" -> 7, "abc" -> 0.
double LeadingNumber(std::string_view text);

// The whole text as a number in the user's locale (blanks around it allowed); nothing when it
// does not convert, the empty text included.
std::optional<double> LocaleNumber(std::string_view text, const NumberLocale& locale);

// The number in the user's locale: whole numbers as plain digits (leading minus, no group
// separators), fractions with the locale's decimal separator: 7.5 -> "7,5" under German.
std::string NumberText(double value, const NumberLocale& locale);

} // namespace enummern
