#include "browse/search_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using enummern::LineMatcher;
using enummern::LineMatches;
using enummern::SearchForm;

namespace {

struct Case {
  const char* name;
  std::string line;
  std::string text; // as typed; compared in its search form
  bool hit;
};

// Each case holds for the plain rule and for the matcher kept over all of them, in one order
// and in the other, so no line leaves anything behind for the next.
TEST(SearchText, HandCasesAgreeWithThePlainRule) {
  const std::vector<Case> cases = {
      {"umlaut in the line, spelt in the text", "Citronens\xE4ure", "saeure", true},
      {"spelt in the line, umlaut in the text", "CITRONENSAEURE", "s\xC4ure", true},
      {"hit starts on the first letter of a spelling", "B\xE4r", "aer", true},
      {"hit starts on the second letter of a spelling", "B\xE4r", "er", true},
      {"hit ends on the first letter of a spelling", "B\xE4r", "ba", true},
      {"hit covers a spelling alone", "B\xC4R", "ae", true},
      {"spelling letters without their umlaut", "Bar", "ae", false},
      {"sharp s against SS", "Fu\xDF", "ss", true},
      {"SS against sharp s", "Strasse",
       "stra\xDF"
       "e",
       true},
      {"half of a sharp s", "Fu\xDF", "us", true},
      {"three s across a sharp s", "Fu\xDFsohle", "sss", true},
      {"sharp s is not one S", "Fu\xDF",
       "fus"
       "e",
       false},
      {"anchor found, spelling completes the hit", "nichtd\xE4", "nichtda", true},
      {"anchor found, hit missing", "nichtd \xE4", "nichtda", false},
      {"s with caron both ways", "\x9A", "\x8A", true},
      {"S with caron both ways", "\x8A", "\x9A", true},
      {"s with caron is not s", "\x9A", "s", false},
      {"oe ligature", "\x9C", "\x8C", true},
      {"z with caron", "\x9E", "\x8E", true},
      {"y with diaeresis both ways", "\xFF", "\x9F", true},
      {"Y with diaeresis both ways", "\x9F", "\xFF", true},
      {"y with diaeresis is not y", "\xFF", "y", false},
      {"a grave, lowest of the upper range", "\xE0", "\xC0", true},
      {"thorn, highest of the upper range", "\xFE", "\xDE", true},
      {"division sign stays", "\xF7", "\xD7", false},
      {"division sign finds itself", "\xF7", "\xF7", true},
      {"micro sign has no upper case", "\xB5", "\xB5", true},
      {"a with ring is no umlaut", "\xE5", "ae", false},
      {"blanks count", "E100  Kurkumin", "e100 k", false},
      {"two blanks found", "E100  Kurkumin", "e100  k", true},
      {"a single blank", "E100  Kurkumin", " ", true},
      {"trailing blank beyond the line", "E100  Kurkumin", "kurkumin ", false},
      {"empty line", "", "a", false},
  };
  LineMatcher kept(SearchForm("ae"));
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t k = 0; k < cases.size(); ++k) {
      const Case& c = cases[pass == 0 ? k : cases.size() - 1 - k];
      const std::string form = SearchForm(c.text);
      EXPECT_EQ(LineMatches(c.line, form), c.hit) << c.name;
      LineMatcher matcher(form);
      EXPECT_EQ(matcher.Matches(c.line), c.hit) << c.name;
      EXPECT_EQ(kept.Matches(c.line), LineMatches(c.line, "AE")) << c.name;
    }
  }
}

TEST(SearchText, EmptyTextIsInEveryLine) {
  LineMatcher matcher("");
  EXPECT_TRUE(matcher.Matches(""));
  EXPECT_TRUE(matcher.Matches("E100  Kurkumin"));
  EXPECT_TRUE(LineMatches("", ""));
}

// Every byte of the code page, alone and next to the spelt letters, is upper-cased the same way
// on the line's side as on the text's.
TEST(SearchText, EveryByteFoldsAsTheCodePageSays) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    for (const std::string& line : {byte, "\xE4" + byte + "s"}) {
      LineMatcher matcher(SearchForm(byte));
      EXPECT_TRUE(matcher.Matches(line)) << "byte " << b;
    }
  }
}

// The bytes a line is made of: weighted towards those the rules treat specially.
char RandomByte(std::mt19937& rng) {
  static const std::string kSpecial = "AaEeOoUuSsXx \xC4\xD6\xDC\xE4\xF6\xFC\xDF\x8A\x9A\x8C\x9C\x8E\x9E\x9F\xFF"
                                      "\xC0\xE0\xDE\xFE\xD7\xF7\xB5";
  if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
    return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
  }
  return kSpecial[std::uniform_int_distribution<std::size_t>(0, kSpecial.size() - 1)(rng)];
}

// A text to look for: mostly a piece of the line with its case or spelling changed here and
// there, so hits are common; sometimes random bytes.
std::string RandomText(std::mt19937& rng, const std::string& line) {
  std::uniform_int_distribution<int> coin(0, 3);
  std::string text;
  if (line.empty() || coin(rng) == 0) {
    const int length = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int k = 0; k < length; ++k) {
      text += RandomByte(rng);
    }
    return text;
  }
  const std::size_t from = std::uniform_int_distribution<std::size_t>(0, line.size() - 1)(rng);
  const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 8)(rng);
  for (const char c : line.substr(from, length)) {
    switch (coin(rng) == 0 ? c : '\0') {
    case '\xE4':
      text += "ae";
      break;
    case '\xDF':
      text += "ss";
      break;
    case 'a':
      text += '\xE4';
      break;
    default:
      text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
  }
  return text;
}

TEST(SearchText, MatcherAgreesWithThePlainRuleOnRandomLines) {
  std::mt19937 rng(2024);
  std::vector<std::string> lines(3000);
  for (std::string& line : lines) {
    line.resize(std::uniform_int_distribution<std::size_t>(0, 255)(rng));
    for (char& c : line) {
      c = RandomByte(rng);
    }
  }
  int hits = 0;
  int misses = 0;
  for (const std::string& source : lines) {
    const std::string form = SearchForm(RandomText(rng, source));
    LineMatcher matcher(form);
    // One matcher over many lines, as the search uses it.
    for (int k = 0; k < 8; ++k) {
      const std::string& line = lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(rng)];
      const bool expected = LineMatches(line, form);
      ASSERT_EQ(matcher.Matches(line), expected) << "text " << form << " line " << line;
      (expected ? hits : misses) += 1;
    }
    ASSERT_EQ(matcher.Matches(source), LineMatches(source, form)) << "text " << form << " line " << source;
  }
  // Both answers must be common, or the comparison proves little.
  EXPECT_GT(hits, 2000);
  EXPECT_GT(misses, 2000);
}

} // namespace
