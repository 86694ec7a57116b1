#include "settings/number_conversions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <optional>
#include <string>

using enummern::EnglishNumbers;
using enummern::GermanNumbers;
using enummern::LeadingNumber;
using enummern::LocaleNumber;
using enummern::NumberLocale;
using enummern::NumberText;

TEST(LeadingNumber, TakesTheLongestNumberPrefix) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0},        {"abc", 0},     {"7", 7},       {"-3", -3},    {"+4", 4},     {"7.5", 7.5},
      {"7,5", 7},     {".5", 0.5},    {"1.2.3", 1.2}, {"12abc", 12}, {"1e3", 1000}, {"1E-2", 0.01},
      {"2.5d2", 250}, {"1e", 1},      {"1e+", 1},     {"1ex3", 1},   {"-", 0},      {".", 0},
      {"--1", 0},     {"e5", 0},      {"  42", 42},   {"\t\n7", 7},  {"1 2", 12},   {"- 3", -3},
      {"1 . 5", 1.5}, {"1 e 2", 100}, {"3\r", 3},     {"\r3", 0},    {"0032", 32},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(LeadingNumber, ExtremeExponentsStayFinite) {
  EXPECT_EQ(LeadingNumber("1e400"), DBL_MAX);
  EXPECT_EQ(LeadingNumber("-1e99999999999999999999999"), -DBL_MAX);
  EXPECT_EQ(LeadingNumber("1.79769313486232E+308"), DBL_MAX) << "the written-back largest value, rounded up";
  EXPECT_EQ(LeadingNumber("1e-400"), 0.0);
  EXPECT_EQ(LeadingNumber("0e99999999"), 0.0);
  EXPECT_EQ(LeadingNumber("0.001e-99999999999"), 0.0);
  EXPECT_FALSE(std::signbit(LeadingNumber("-0"))) << "no negative zero";
}

TEST(LocaleNumber, WholeTextMustBeANumberInTheLocale) {
  struct Case {
    const char* text;
    NumberLocale locale;
    std::optional<double> value;
  };
  const NumberLocale de = GermanNumbers();
  const NumberLocale en = EnglishNumbers();
  const Case cases[] = {
      {"32", de, 32},
      {" -100\t", de, -100},
      {"+5", de, 5},
      {"7,5", de, 7.5},
      {"1.234", de, 1234},
      {"1.234.567,25", de, 1234567.25},
      {",5", de, 0.5},
      {"2,", de, 2},
      {"1,5E3", de, 1500},
      {"1e-2", de, 0.01},
      {"7.5", en, 7.5},
      {"1,234.5", en, 1234.5},
      {"7,5", en, 75} /* a group separator, not a decimal one */,
      {"", de, std::nullopt},
      {"   ", de, std::nullopt},
      {"abc", de, std::nullopt},
      {"7.5", de, 75} /* likewise */,
      {"12abc", de, std::nullopt},
      {"1 2", de, std::nullopt},
      {"- 3", de, std::nullopt},
      {".5", de, std::nullopt},
      {"1..2", de, std::nullopt},
      {"1.", de, std::nullopt},
      {"1,2,3", de, std::nullopt},
      {"1e", de, std::nullopt},
      {"1e+", de, std::nullopt},
      {"1d3", de, std::nullopt},
      {",", de, std::nullopt},
      {"-", de, std::nullopt},
      {"1e400", de, std::nullopt},
      {"1e-400", de, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocaleNumber(c.text, c.locale), c.value)
        << '"' << c.text << "\" with decimal separator '" << c.locale.decimalSeparator << "'";
  }
}

TEST(NumberText, WholeNumbersPlainFractionsWithTheLocaleSeparator) {
  struct Case {
    double value;
    const char* german;
    const char* english;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {32, "32", "32"},
      {-3, "-3", "-3"},
      {1234567, "1234567", "1234567"},
      {7.5, "7,5", "7.5"},
      {-0.25, "-0,25", "-0.25"},
      {0.1 + 0.2, "0,3", "0.3"},
      {1.0 / 3.0, "0,333333333333333", "0.333333333333333"},
      {123456789012345, "123456789012345", "123456789012345"},
      {1e15, "1E+15", "1E+15"},
      {1.5e-7, "1,5E-07", "1.5E-07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.value, GermanNumbers()), c.german) << c.value;
    EXPECT_EQ(NumberText(c.value, EnglishNumbers()), c.english) << c.value;
  }
}

// The process locale must not leak in: the UI may well run under de_DE with ',' as the C
// library's decimal point.
TEST(NumberText, IgnoresTheProcessLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
  EXPECT_EQ(NumberText(7.5, EnglishNumbers()), "7.5");
  EXPECT_EQ(LeadingNumber("7.5"), 7.5);
  EXPECT_EQ(LocaleNumber("7.5", EnglishNumbers()), 7.5);
  std::setlocale(LC_NUMERIC, previous.c_str());
}
