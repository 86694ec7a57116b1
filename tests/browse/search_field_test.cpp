#include "browse/search_field.h"

#include <gtest/gtest.h>

using enummern::TransliterateField;

TEST(SearchField, SevenPairsEachReplacedOnce) {
  EXPECT_EQ(TransliterateField(u"ÄÖÜäöüß"), u"AeOeUeaeoeuess");
  EXPECT_EQ(TransliterateField(u"Citronensäure"), u"Citronensaeure");
  EXPECT_FALSE(TransliterateField(u"Citronensaeure").has_value()) << "typed as two letters: untouched";
  EXPECT_FALSE(TransliterateField(u"").has_value());
  EXPECT_FALSE(TransliterateField(u"éÅ").has_value()) << "other accents stay";
}
