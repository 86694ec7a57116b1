#include "db/cp1252.h"

#include <gtest/gtest.h>

using namespace enummern;

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const auto back = cp1252::FromUtf8(cp1252::ToUtf8(byte));
    ASSERT_TRUE(back) << b;
    EXPECT_EQ(*back, byte) << b;
  }
  EXPECT_EQ(cp1252::ToUtf8("\x80\xE4\x9F"), "€äŸ");
}

TEST(Cp1252, CharacterWithoutByteIsReportedNotDropped) {
  cp1252::Unmappable where{};
  EXPECT_FALSE(cp1252::FromUtf8("ab\xCE\xB1x", &where)); // Greek alpha
  EXPECT_EQ(where.offset, 2u);
  EXPECT_EQ(where.codePoint, U'\u03B1');
  EXPECT_FALSE(cp1252::FromUtf8("a\xC3", &where));        // broken sequence
  EXPECT_FALSE(cp1252::FromUtf8("\xED\xA0\x80", &where)); // surrogate
}

TEST(Cp1252, ReplacingConversionPutsOneByteForEachMissingCharacter) {
  EXPECT_EQ(cp1252::FromUtf8Replacing("\xC3\xA4\xCE\xB1"
                                      "b\xF0\x9F\x8D\x8B\xE2\x82\xAC",
                                      ' '),
            "\xE4 b \x80");
  EXPECT_EQ(cp1252::FromUtf8Replacing("a\xC3", '?'), "a?"); // broken sequence
  // Every character lacks a byte: one pass over the text, however long.
  std::string many;
  for (int k = 0; k < 100000; ++k) {
    many += "\xCE\xB1";
  }
  EXPECT_EQ(cp1252::FromUtf8Replacing(many, ' '), std::string(100000, ' '));
}

TEST(Cp1252, UpperCaseByWesternCodePage) {
  EXPECT_EQ(cp1252::Upper("citronens\xE4ure e330"), "CITRONENS\xC4URE E330");
  EXPECT_EQ(cp1252::Upper("\xE0\xFE\x9A\x9C\x9E\xFF"), "\xC0\xDE\x8A\x8C\x8E\x9F");
  // ÷, ß and µ have no upper case here.
  EXPECT_EQ(cp1252::Upper("\xF7\xDF\xB5"), "\xF7\xDF\xB5");
}

TEST(Cp1252, MessagesAreUtf8OrTakenAsWindows1252) {
  EXPECT_EQ(cp1252::MessageToUtf8("Kann '/d\xC3\xA4t' nicht \xC3\xB6"
                                  "ffnen!"),
            "Kann '/dät' nicht öffnen!");
  EXPECT_EQ(cp1252::MessageToUtf8("Datei 'K\xE4se.idx'"), "Datei 'Käse.idx'");
  EXPECT_FALSE(cp1252::IsUtf8("\xC0\xAF")) << "overlong form";
}
