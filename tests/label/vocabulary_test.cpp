#include "label/vocabulary.h"

#include "db/app_error.h"
#include "db/cp1252.h"

#include <gtest/gtest.h>

using namespace enummern;

TEST(Vocabulary, ReadsEachKindOfRecord) {
  const Vocabulary v = ReadVocabulary("# Kommentar\n"
                                      "[Rechtschreibung]\nbuchstaben: Couleur = Kulör; K = C\nmehrzahl: at = ate\n"
                                      "[Klassen]\nSüßungsmittel: Süßungsmittel; Süßstoff\n"
                                      "[Gruppe Sulfite]\nmitglieder: E 220–E 228\nnamen: Sulfite\n"
                                      "[Familie E 160]\nname: Carotinoide\nnamen: Carotinoide\n"
                                      "[E 150 d]\nnamen: Ammonsulfit-Zuckercouleur;\n  Zuckerkulör E 150d\n"
                                      "[Verneinungen]\nwörter: ohne; frei von\n");
  ASSERT_EQ(v.letterRules.size(), 2u);
  EXPECT_EQ(v.letterRules[0], (std::pair<std::string, std::string>{"Couleur", "Kul\xF6r"}));
  ASSERT_EQ(v.classes.size(), 1u);
  EXPECT_EQ(v.classes[0].canonical, "S\xFC\xDFungsmittel");
  EXPECT_EQ(v.classes[0].forms.size(), 2u);
  ASSERT_EQ(v.groups.size(), 1u);
  EXPECT_EQ(v.groups[0].members, std::vector<std::string>{"E220\x96"
                                                          "E228"});
  ASSERT_EQ(v.families.size(), 1u);
  EXPECT_EQ(v.families[0].members, std::vector<std::string>{"E160"});
  EXPECT_EQ(v.families[0].name, "Carotinoide");
  ASSERT_EQ(v.entries.size(), 1u);
  EXPECT_EQ(v.entries[0].number, "E150d");
  EXPECT_EQ(v.entries[0].names.size(), 2u);
  EXPECT_EQ(v.negations, (std::vector<std::string>{"ohne", "frei von"}));
}

TEST(Vocabulary, FaultsNameTheirLine) {
  for (const auto& [text, message] : std::vector<std::pair<const char*, const char*>>{
           {"[Klassen]\nEmulgator: Emulgator\n[Unbekannt]\n", "Wortschatz, Zeile 3: unbekannter Kopf [Unbekannt]"},
           {"namen: Xyz\n", "Wortschatz, Zeile 1: Feld ohne Kopfzeile"},
           {"[Rechtschreibung]\nbuchstaben: K\n", "Wortschatz, Zeile 2: Regel ohne \"=\": K"}}) {
    try {
      ReadVocabulary(text);
      ADD_FAILURE() << text;
    } catch (const AppError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(Vocabulary, NumbersAsTheDatabaseWritesThem) {
  EXPECT_EQ(VocabularyNumber("E 322"), "E322");
  EXPECT_EQ(VocabularyNumber("e 150 D"), "E150d");
  EXPECT_EQ(VocabularyNumber("Klassen"), "");
  EXPECT_EQ(VocabularyNumber("E 1x0"), "");
}
