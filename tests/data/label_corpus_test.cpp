// The label corpus against the names we ship: every tuned label in every form a pasted text
// takes yields exactly its additives; every file of both sets reads and names only entries
// that exist; and the file form and the text forms the corpus is measured in.

#include "db/app_error.h"
#include "db/cp1252.h"
#include "label/label_reader.h"
#include "support/label_corpus.h"
#include "support/shipped_heads.h"
#include "support/text_forms.h"

#include <gtest/gtest.h>

#include <set>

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
  ASSERT_FALSE(LabelCorpus(LabelSet::Tuned).empty());
  for (const TextForm form : kPastedForms) {
    for (const CorpusLabel& label : LabelCorpus(LabelSet::Tuned)) {
      const std::string text = InForm(label.text, form);
      const IngredientFinds finds = reader.Read(text);
      EXPECT_EQ(Numbers(finds), label.additives) << label.name << " (" << FormName(form) << "):\n" << text;
      EXPECT_TRUE(finds.unknownNumbers.empty()) << label.name;
      EXPECT_TRUE(finds.unread.empty()) << label.name << ": " << cp1252::ToUtf8(finds.unread.front());
    }
  }
}

TEST(ShippedLabels, WordsThatAreNoAdditivesStayUnmatched) {
  const LabelReader reader(ShippedHeads(ENUMMERN_DATA_SOURCE));
  for (const CorpusLabel& label : LabelCorpus(LabelSet::Tuned)) {
    for (const std::string& word : label.noAdditives) {
      EXPECT_EQ(Numbers(reader.Read(word)), std::vector<std::string>{}) << word;
    }
  }
  for (const char* word :
       {"Gelatine", "Rauch", "Koffein", "Hefeextrakt", "Milchsäurebakterien", "Kurkuma", "Rote-Bete-Saftkonzentrat",
        "Gold-Leinsamen", "Silberzwiebeln", "Goldbraun", "Silber-Tanne"}) {
    EXPECT_EQ(Numbers(reader.Read(word)), std::vector<std::string>{}) << word;
  }
}

// The held-out set is measured by the bench and forced by no test: here only that it reads.
TEST(LabelCorpus, EveryFileReadsAndNamesOnlyEntriesWeShip) {
  std::set<std::string> shipped;
  for (const EntryHead& head : ShippedHeads(ENUMMERN_DATA_SOURCE)) {
    shipped.insert(cp1252::ToUtf8(head.number));
  }
  for (const LabelSet set : kLabelSets) {
    for (const CorpusLabel& label : LabelCorpus(set)) {
      std::vector<std::string> named = label.additives;
      named.insert(named.end(), label.alsoRight.begin(), label.alsoRight.end());
      for (const std::string& additive : named) {
        for (const std::string& number : RangeEnds(additive)) {
          EXPECT_TRUE(shipped.contains(number)) << SetName(set) << "/" << label.name << ": " << number;
        }
      }
    }
  }
  EXPECT_GE(LabelCorpus(LabelSet::HeldOut).size(), 40u);
}

TEST(LabelCorpus, FileGivesHeadFieldsAndTheTextVerbatim) {
  const CorpusLabel label =
      ReadCorpusLabel("# ein Sekt\r\n[Sekt]\r\nzusatzstoffe: E224; E220\u2013E228\r\nauch richtig: E330\r\n"
                      "vollst\u00E4ndig: nein\r\n---\r\nWein,\n---\n  Zucker\r\n",
                      "30-sekt");
  EXPECT_EQ(label.name, "30-sekt");
  EXPECT_EQ(label.product, "Sekt");
  EXPECT_EQ(label.kind, "");
  EXPECT_EQ(label.text, "Wein,\n---\n  Zucker");
  EXPECT_EQ(label.additives, (std::vector<std::string>{"E224", "E220\u2013E228"}));
  EXPECT_EQ(label.alsoRight, std::vector<std::string>{"E330"});
  EXPECT_FALSE(label.complete);
  EXPECT_TRUE(ReadCorpusLabel("[Cola]\nzusatzstoffe:\n---\nWasser\n", "x").complete);
}

TEST(LabelCorpus, FaultyFileIsRefusedNamingFileAndFault) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"[Cola]\nzusatzstoffe: E290\nWasser\n", "cola: keine Zeile \"---\""},
      {"[Cola]\nzusatzstofe: E290\n---\nWasser\n", "cola: Zeile 2: unbekanntes Feld 'zusatzstofe'"},
      {"[Cola]\nart: Limonade\n---\nWasser\n", "cola: kein Feld 'zusatzstoffe:'"},
      {"[Cola]\nzusatzstoffe: E 290\n---\nWasser\n", "cola: zusatzstoffe: 'E 290' ist keine E-Nummer"},
      {"[Wein]\nzusatzstoffe: E220-E228\n---\nWein\n", "cola: zusatzstoffe: 'E220-E228' ist keine E-Nummer"},
      {"[Cola]\nzusatzstoffe: E150d\nauch richtig: E150D\n---\nx\n", "cola: auch richtig: 'E150D' ist keine"},
      {"[Cola]\nzusatzstoffe: E290; E338; E290\n---\nWasser\n", "cola: zusatzstoffe: 'E290' steht zweimal"},
      {"[Cola]\n[Fanta]\nzusatzstoffe:\n---\nWasser\n", "cola: der Kopf muss genau ein [Produkt] sein"},
      {"zusatzstoffe: E290\n[Cola]\n---\nWasser\n", "cola: Zeile 1: Feld ohne Kopfzeile"},
      {"[Cola]\nzusatzstoffe:\nvollst\u00E4ndig: kaum\n---\nWasser\n", "cola: vollst\u00E4ndig: ja oder nein"},
      {"[Cola]\nzusatzstoffe:\n---\n \n", "cola: kein Text"},
  };
  for (const auto& c : cases) {
    try {
      ReadCorpusLabel(c.file, "cola");
      ADD_FAILURE() << "accepted: " << c.file;
    } catch (const AppError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(TextForms, FormsOfTheMeasureKeepWhatTheyMustAndChangeWhatTheySay) {
  const struct {
    TextForm form;
    const char* clean;
    const char* formed;
  } cases[] = {
      {TextForm::AllCaps, "Süßungsmittel: Citronensäure, E 160a, Crème",
       "SÜSSUNGSMITTEL: CITRONENSÄURE, E 160A, CRÈME"},
      {TextForm::Ascii, "Süßungsmittel: Öl, Äpfelsäure, Crème", "Suessungsmittel: Oel, Aepfelsaeure, Crème"},
      // Only E-numbers take letters for digits; a quantity after "Vitamin E" is no E-number.
      {TextForm::OcrLike, "Farbstoff: E 100, E-110, E1105, Vitamin E 1,8 mg",
       "Farbstoff: E lOO,E-llO,EllO5,Vitamin\nE 1,8 mg"},
      {TextForm::OcrLike, "Säuerungsmittel: Citronensäure, Natriumhydrogencarbonat",
       "Säuerungsmittel: Citronensäure,Natriumhydr\nogencarbonat"},
      // A class on its own line with its items below, up to the semicolon; brackets stay whole.
      {TextForm::WebShop,
       "Zutaten: Zucker, Emulgator: Lecithine (Soja, Raps), Mono- und Diglyceride; Salz, "
       "Säuerungsmittel Citronensäure.\nNährwerte",
       "\u2022\tZutaten:\n\t-\tZucker\n\u2022\tEmulgator:\n\t-\tLecithine (Soja, Raps)\n\t-\tMono- und "
       "Diglyceride\n\u2022\tSalz\n\u2022\tSäuerungsmittel Citronensäure.\n\u2022\tNährwerte\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InForm(c.clean, c.form), c.formed) << FormName(c.form);
  }
}
