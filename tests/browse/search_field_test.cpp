#include "browse/search_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using enummern::TransliterateField;

TEST(SearchField, SevenPairsEachReplacedOnce) {
  EXPECT_EQ(TransliterateField(u"ÄÖÜäöüß"), u"AeOeUeaeoeuess");
  EXPECT_EQ(TransliterateField(u"Citronensäure"), u"Citronensaeure");
  EXPECT_FALSE(TransliterateField(u"Citronensaeure").has_value()) << "typed as two letters: untouched";
  EXPECT_FALSE(TransliterateField(u"").has_value());
  EXPECT_FALSE(TransliterateField(u"éÅ").has_value()) << "other accents stay";
}

TEST(SearchField, NumberFormsAreTheNumberOtherTextIsNone) {
  struct Case {
    const char* text;
    std::optional<std::string> number;
  };
  const Case cases[] = {
      {"E 471", "E471"},        {"E-471", "E471"},
      {"e471", "E471"},         {"471", "E471"},
      {"  E471 \xA0", "E471"},  {"e 160 B", "E160b"},
      {"E160a(i)", "E160a"},    {"1105", "E1105"},
      {"E47", std::nullopt},    {"E 471 Mono", std::nullopt},
      {"E47111", std::nullopt}, {"Sorbit", std::nullopt},
      {"", std::nullopt},       {"   ", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(enummern::FieldNumber(c.text), c.number) << c.text;
  }
}
