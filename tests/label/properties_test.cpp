// The additives' properties and the word lists, as the program carries them.

#include "db/app_error.h"
#include "db/cp1252.h"
#include "label/label_text.h"
#include "label/properties.h"

#include <gtest/gtest.h>

using namespace enummern;

namespace {

std::vector<std::string> Found(const WordList& list, std::string_view utf8Label) {
  std::vector<std::string> utf8;
  for (const std::string& w : list.Find(LabelTokens(LabelText(utf8Label)))) {
    utf8.push_back(cp1252::ToUtf8(w));
  }
  return utf8;
}

WordList List(std::initializer_list<const char*> words, std::initializer_list<const char*> except = {}) {
  std::vector<std::string> w;
  std::vector<std::string> e;
  for (const char* x : words) {
    w.push_back(*cp1252::FromUtf8(x));
  }
  for (const char* x : except) {
    e.push_back(*cp1252::FromUtf8(x));
  }
  return WordList(w, e);
}

} // namespace

TEST(WordList, StarsPhrasesAndExceptions) {
  const WordList milk = List({"Milch", "Milch*", "*milch*", "*butter"}, {"Milchsäure*", "Kakaobutter"});
  const WordList gluten = List({"Weizen*", "*weizen*"}, {"Glukosesirup*", "Buchweizen*"});
  const WordList traces = List({"Kann Spuren von", "Spuren von"});
  struct Case {
    const char* label;
    const WordList* list;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"Vollmilchpulver, MILCHZUCKER, Süßrahmbutter", &milk, {"Vollmilchpulver", "MILCHZUCKER", "Süßrahmbutter"}},
      {"Milchsäure, Milchsäureester, Kakaobutter", &milk, {}},
      {"Milch, Milch, milch", &milk, {"Milch"}},
      {"Weizenmehl, Hartweizengrieß, Buchweizen", &gluten, {"Weizenmehl", "Hartweizengrieß"}},
      {"Glukosesirup (aus Weizen), Weizen", &gluten, {"Weizen"}},
      {"Kann Spuren von Soja enthalten", &traces, {"Kann Spuren von"}},
      {"Spuren, von", &traces, {"Spuren von"}},
      {"Spuren (von)", &traces, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Found(*c.list, c.label), c.found) << c.label;
  }
}

TEST(WordList, SentencesEndAtFullStopsAndLineEndsButNotInNumbers) {
  std::vector<LabelToken::Kind> kinds;
  for (const LabelToken& t : LabelTokens("Zucker 1.5 %. (Soja)\nEi")) {
    kinds.push_back(t.kind);
  }
  using K = LabelToken::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Word, K::Word, K::Word, K::Stop, K::Open, K::Word, K::Close, K::Stop, K::Word}));
}

TEST(Properties, ShippedFileAnswersTheCommonQuestions) {
  const Properties& p = BuiltInProperties();
  EXPECT_TRUE(p.Of("E 180")->azo);
  EXPECT_FALSE(p.Of("E104")->azo);
  EXPECT_EQ(p.Of("e120")->diet, Diet::NotVegetarian);
  EXPECT_EQ(p.Of("E 426")->allergens, std::vector<std::string>{"Soja"});
  EXPECT_EQ(p.Of("E 1105")->allergens, std::vector<std::string>{"Ei"});
  EXPECT_TRUE(p.Of("E 322")->allergens.empty());
  EXPECT_EQ(p.Of("E 322")->maybeAllergens, (std::vector<std::string>{"Soja", "Ei"}));
  EXPECT_EQ(p.Of("E 950")->classes, std::vector<std::string>{*cp1252::FromUtf8("Süßungsmittel")});
  EXPECT_EQ(p.Of("E 999x"), nullptr);
  int withdrawn = 0;
  for (const AdditiveProperties& a : p.additives()) {
    withdrawn += a.withdrawn ? 1 : 0;
  }
  EXPECT_EQ(withdrawn, 18);
  EXPECT_EQ(p.allergenGroups().size(), 14u);
  EXPECT_EQ(p.Statement(*cp1252::FromUtf8("Süßungsmittel"))->withSugar,
            *cp1252::FromUtf8("mit Zucker(n) und Süßungsmittel(n)"));
}

TEST(Properties, RefusesWhatTheProgramCannotUse) {
  const std::string head = "[Klassen]\nnamen: Farbstoff\n[Allergen Soja]\nname: Soja\nschlüssel: soja\n";
  const std::pair<std::string, std::string> cases[] = {
      {"[E 1]\nernährung: pflanzlich\n", "Zeile 7: ernährung ist"},
      {"[E 1]\nernährung: vegan\nklassen: Farbe\n", "Zeile 8: unbekannte Klasse \"Farbe\""},
      {"[E 1]\nernährung: vegan\nallergene: Nuss\n", "Zeile 8: unbekannte Allergengruppe \"Nuss\""},
      {"[E 1]\nernährung: vegan\npflichthinweise: Zucker\n", "Zeile 8: unbekannter Pflichthinweis \"Zucker\""},
      {"[E 1]\nernährung: vegan\n[E 1]\nernährung: vegan\n", "Zeile 8: zweiter Eintrag für E 1"},
  };
  for (const auto& [records, message] : cases) {
    try {
      Properties p(head + records);
      ADD_FAILURE() << records;
    } catch (const AppError& e) {
      EXPECT_EQ(cp1252::MessageToUtf8(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}
