// The verdict over a whole label and the pack statements under their conditions, against the
// database and the properties we ship: the answer the terminal prints and the JSON it gives.

#include "browse/lookup.h"
#include "db/index_builder.h"
#include "label/label_check.h"
#include "support/database_fixture.h"
#include "support/json_check.h"

#include <gtest/gtest.h>

using namespace enummern;
using namespace enummern::testing;

namespace {

class LabelVerdictTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    BuildIndexFile(ENUMMERN_DATA_FILE, dir->File("enummern.idx"), nullptr);
  }
  static void TearDownTestSuite() { delete dir; }

  static LabelCheck Check(const std::string& label) {
    const std::int64_t count = static_cast<std::int64_t>(ReadBytes(dir->File("enummern.idx")).size() / 10 - 1);
    return CheckLabel(LookupSource{ENUMMERN_DATA_FILE, dir->File("enummern.idx"), count, {}}, label);
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++n;
    }
    return n;
  }
  static TempDir* dir;
};
TempDir* LabelVerdictTest::dir = nullptr;

} // namespace

// Each statement where its condition holds, once per list; what the terminal prints.
TEST_F(LabelVerdictTest, PackStatementsOnlyWhereTheirConditionHolds) {
  struct Case {
    const char* label;
    std::vector<std::string> once; // each exactly once in the answer
    std::vector<std::string> never;
  };
  const Case cases[] = {
      {"Mineralwasser, Kohlensäure", {}, {"Schutzatmosphäre"}},
      {"Schinken, Packgas: Stickstoff", {"Pflichthinweis: „unter Schutzatmosphäre verpackt“"}, {}},
      {"Zucker, Feuchthaltemittel: Sorbit",
       {"Warnhinweis: „Kann bei übermäßigem Verzehr abführend wirken“ (bei über 10 % zugesetzten Polyolen)"},
       {"Süßungsmittel(n)"}},
      {"Getränk, Süßungsmittel: Aspartam", {"„Enthält eine Phenylalaninquelle“"}, {"Enthält Aspartam"}},
      {"Getränk, Süßungsmittel: E 951", {"„Enthält Aspartam (eine Phenylalaninquelle)“"}, {"Enthält eine"}},
      {"Wasser, Süßungsmittel: Acesulfam K, Sucralose", {"Pflichthinweis: „mit Süßungsmittel(n)“"}, {"Zucker(n)"}},
      {"Wasser, Zucker, Süßungsmittel: Sucralose, E 950",
       {"„mit Zucker(n) und Süßungsmittel(n)“"},
       {"„mit Süßungsmittel(n)“"}},
      {"Zuckerkulör, Süßungsmittel: Sucralose", {"„mit Süßungsmittel(n)“"}, {"Zucker(n)"}},
      {"Brause, Farbstoffe: E 102, E 110",
       {"„Kann Aktivität und Aufmerksamkeit bei Kindern beeinträchtigen“",
        "E110  Gelborange S – Vegan; Warnhinweis wie oben\n"},
       {}},
  };
  for (const Case& c : cases) {
    const LabelCheck check = Check(c.label);
    const std::string text = LabelCheckText(check);
    for (const std::string& part : c.once) {
      EXPECT_EQ(Count(text, part), 1u) << c.label << "\n" << text;
    }
    for (const std::string& part : c.never) {
      EXPECT_EQ(Count(text, part), 0u) << c.label << "\n" << text;
    }
  }
}

// A sweetener that is none by nature (sorbitol) calls for the statement only where the label
// lists it as a sweetener.
TEST_F(LabelVerdictTest, ASweetenerStatementForTheClassItStandsUnder) {
  const LabelCheck check = Check("Bonbon, Süßungsmittel: Sorbit");
  ASSERT_EQ(check.rows.size(), 1u);
  EXPECT_EQ(check.rows.front().context.announcedClass, "S\xFC\xDF"
                                                       "ungsmittel"); // Windows-1252
  EXPECT_EQ(Count(LabelCheckText(check), "Pflichthinweis: „mit Süßungsmittel(n)“"), 1u);
  // Under another class it is no sweetener, and the pack need not say so.
  EXPECT_EQ(Count(LabelCheckText(Check("Bonbon, Feuchthaltemittel: Sorbit")), "Süßungsmittel(n)"), 0u);
}

TEST_F(LabelVerdictTest, DietNamesWhatDecidesIt) {
  struct Case {
    const char* label;
    Diet diet;
    std::string line;
  };
  const Case cases[] = {
      {"Glukosesirup, Zucker, Gelatine, Säuerungsmittel: Citronensäure, Farbstoff: Echtes Karmin, Überzugsmittel: "
       "Bienenwachs, Carnaubawachs",
       Diet::NotVegetarian,
       "Ernährung: nicht vegetarisch – E120 Echtes Karmin, Gelatine; nicht vegan – E901 Bienenwachs"},
      {"Honig, Vollmilchpulver, Säuerungsmittel: Citronensäure", Diet::Vegetarian,
       "Ernährung: vegetarisch, nicht vegan – Honig, Vollmilchpulver"},
      {"Mehl, Emulgator: Mono- und Diglyceride von Speisefettsäuren", Diet::DependsOnMaking,
       "Ernährung: je nach Herstellung tierisch oder pflanzlich – E471 Mono- und Diglyceride von Speisefettsäuren"},
      {"Kakaobutter, Kokosmilch, Zucker, Milchsäurebakterien, Säuerungsmittel: Citronensäure", Diet::Vegan,
       "Ernährung: keine tierische Zutat gefunden"},
  };
  for (const Case& c : cases) {
    const LabelCheck check = Check(c.label);
    EXPECT_EQ(check.verdict.diet, c.diet) << c.label;
    EXPECT_NE(LabelCheckText(check).find("\n" + c.line + "\n"), std::string::npos) << c.label << "\n"
                                                                                   << LabelCheckText(check);
  }
}

TEST_F(LabelVerdictTest, AllergensFromTextAndAdditivesTracesApart) {
  const LabelCheck check =
      Check("Weizenmehl, Zucker, Emulgator: Sojalecithin, Vollei, Glukosesirup (Weizen). Kann Spuren von "
            "Haselnüssen und Milch enthalten.");
  const std::string text = LabelCheckText(check);
  EXPECT_NE(text.find("\nAllergene: Gluten (Weizenmehl), Ei (Vollei), Soja (Sojalecithin)\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nSpuren: Milch (Milch), Schalenfrüchte (Haselnüssen)\n"), std::string::npos) << text;

  // Additives bring their groups: a group of additives ("Sulfite"), egg lysozyme; E322 only
  // by its source, said apart, and egg no longer once lysozyme brings it; lactitol is exempt
  // from milk.
  const std::string wine =
      LabelCheckText(Check("Wein, Konservierungsstoff: Sulfite, Lysozym, Emulgator: E 322, Lactit"));
  EXPECT_NE(wine.find("\nAllergene: Ei (E1105 Lysozym), Schwefeldioxid und Sulfite (E220–E228 Sulfite)\n"),
            std::string::npos)
      << wine;
  EXPECT_NE(wine.find("\nAllergene je nach Herkunft: Soja (E322 Lecithine)\n"), std::string::npos) << wine;
  EXPECT_NE(wine.find("E1105  Lysozym – Vegetarisch, nicht vegan; Allergen: Ei\n"), std::string::npos) << wine;
  EXPECT_EQ(wine.find("Milch"), std::string::npos) << wine;
}

TEST_F(LabelVerdictTest, JsonEndsWithTheVerdict) {
  const std::vector<std::string> items =
      LabelCheckJson(Check("Gelatine, Zucker, Süßungsmittel: Sucralose. Kann Spuren von Soja enthalten."));
  ASSERT_FALSE(items.empty());
  EXPECT_TRUE(JsonCheck::Valid("[" + items.back() + "]")) << items.back();
  EXPECT_EQ(items.back(),
            "{\"Zusammenfassung\": {\"Ernährung\": \"nicht vegetarisch\", \"Nicht vegetarisch\": [\"Gelatine\"], "
            "\"Nicht vegan\": [], \"Je nach Herstellung\": [], \"Allergene\": [], \"Allergene je nach Herkunft\": [], "
            "\"Spuren\": [{\"Gruppe\": \"Soja\", \"Quellen\": [\"Soja\"]}], \"Pflichthinweise\": [{\"Art\": "
            "\"Pflichthinweis\", \"Wortlaut\": \"mit Zucker(n) und Süßungsmittel(n)\", \"Bedingung\": null}]}}");
  // An empty label has no verdict at all.
  EXPECT_TRUE(LabelCheckJson(Check(" \n")).empty());
  EXPECT_EQ(LabelCheckText(Check("")), "");
}
