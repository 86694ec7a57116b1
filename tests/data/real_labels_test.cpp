// The label check against the names we ship: every real label in every form a pasted text
// takes yields exactly its additives.

#include "db/cp1252.h"
#include "label/label_reader.h"
#include "support/real_labels.h"
#include "support/shipped_heads.h"

#include <gtest/gtest.h>

using namespace enummern;
using namespace enummern::testing;

namespace {

std::vector<std::string> Numbers(const IngredientFinds& finds) {
  std::vector<std::string> numbers;
  for (const EntryHead& h : finds.additives) {
    numbers.push_back(cp1252::ToUtf8(h.number));
  }
  return numbers;
}

} // namespace

TEST(ShippedLabels, EveryFormYieldsTheAdditivesOfTheCleanText) {
  const LabelReader reader(ShippedHeads(ENUMMERN_DATA_SOURCE));
  for (const TextForm form : kTextForms) {
    for (const RealLabel& label : RealLabels()) {
      const std::string text = InForm(label.text, form);
      const IngredientFinds finds = reader.Read(text);
      EXPECT_EQ(Numbers(finds), label.additives) << label.product << " (" << FormName(form) << "):\n" << text;
      EXPECT_TRUE(finds.unknownNumbers.empty()) << label.product;
      EXPECT_TRUE(finds.unread.empty()) << label.product << ": " << cp1252::ToUtf8(finds.unread.front());
    }
  }
}

TEST(ShippedLabels, WordsThatAreNoAdditivesStayUnmatched) {
  const LabelReader reader(ShippedHeads(ENUMMERN_DATA_SOURCE));
  for (const RealLabel& label : RealLabels()) {
    for (const char* word : label.noAdditives) {
      EXPECT_EQ(Numbers(reader.Read(word)), std::vector<std::string>{}) << word;
    }
  }
  for (const char* word :
       {"Gelatine", "Rauch", "Koffein", "Hefeextrakt", "Milchsäurebakterien", "Kurkuma", "Rote-Bete-Saftkonzentrat",
        "Gold-Leinsamen", "Silberzwiebeln", "Goldbraun", "Silber-Tanne"}) {
    EXPECT_EQ(Numbers(reader.Read(word)), std::vector<std::string>{}) << word;
  }
}
