#include "label/label_reader.h"

#include "db/cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace enummern;

namespace {

// The tests are written in UTF-8; the core works on Windows-1252 bytes.
std::string Bytes(std::string_view utf8) {
  return cp1252::FromUtf8(utf8).value();
}

// First lines as the database holds them, with the names that tempt a scanner to go wrong:
// names that begin other names (Milchsäure, Aspartam, Zuckerkulör), a name inside another
// (Fettsäuren), names in brackets and lists, plurals.
const std::vector<std::pair<const char*, const char*>> kFirstLines = {
    {"E102", "Tartrazin"},
    {"E120", "Echtes Karmin (Cochenille, Karminsäure)"},
    {"E129", "Allurarot AC"},
    {"E133", "Brillantblau FCF"},
    {"E150a", "Zuckerkulör"},
    {"E150c", "Ammoniak-Zuckerkulör"},
    {"E150d", "Ammonsulfit-Zuckerkulör"},
    {"E160a", "Carotine"},
    {"E160b", "Annatto, Bixin, Norbixin"},
    {"E160c", "Paprikaextrakt (Capsanthin, Capsorubin)"},
    {"E174", "Silber"},
    {"E175", "Gold"},
    {"E202", "Kaliumsorbat"},
    {"E220", "Schwefeldioxid"},
    {"E221", "Natriumsulfit"},
    {"E228", "Kaliumhydrogensulfit"},
    {"E250", "Natriumnitrit"},
    {"E252", "Kaliumnitrat"},
    {"E260", "Essigsäure"},
    {"E270", "Milchsäure"},
    {"E282", "Calciumpropionat"},
    {"E296", "Äpfelsäure"},
    {"E300", "Ascorbinsäure (Vitamin C)"},
    {"E301", "Natriumascorbat"},
    {"E306", "Stark tocopherolhaltige Extrakte (Tocopherole, Vitamin E)"},
    {"E307", "alpha-Tocopherol (Vitamin E)"},
    {"E309", "delta-Tocopherol"},
    {"E322", "Lecithine"},
    {"E330", "Citronensäure"},
    {"E331", "Natriumcitrate"},
    {"E338", "Phosphorsäure"},
    {"E412", "Guarkernmehl"},
    {"E414", "Gummi arabicum (Akaziengummi)"},
    {"E415", "Xanthan (Xanthangummi)"},
    {"E420", "Sorbit (Sorbitol, Sorbitsirup)"},
    {"E440", "Pektine"},
    {"E450", "Diphosphate"},
    {"E451", "Triphosphate"},
    {"E471", "Mono- und Diglyceride von Speisefettsäuren"},
    {"E472a", "Essigsäureester von Mono- und Diglyceriden"},
    {"E472b", "Milchsäureester von Mono- und Diglyceriden"},
    {"E472e", "Diacetylweinsäureester von Mono- und Diglyceriden (DATEM)"},
    {"E500", "Natriumcarbonate (Soda, Natron)"},
    {"E503", "Ammoniumcarbonate (Hirschhornsalz)"},
    {"E551", "Siliciumdioxid (Kieselsäure)"},
    {"E570", "Fettsäuren"},
    {"E621", "Mononatriumglutamat (Glutamat)"},
    {"E627", "Dinatriumguanylat"},
    {"E631", "Dinatriuminosinat"},
    {"E901", "Bienenwachs"},
    {"E903", "Carnaubawachs"},
    {"E950", "Acesulfam K"},
    {"E951", "Aspartam"},
    {"E960a", "Steviolglycoside aus Stevia"},
    {"E960b", "Steviolglycoside durch Fermentation"},
    {"E962", "Aspartam-Acesulfam-Salz (Aspartam-Acesulfamsalz)"},
    {"E1520", "Propan-1,2-diol (Propylenglycol)"},
};

std::vector<EntryHead> Heads() {
  std::vector<EntryHead> heads;
  for (const auto& [number, name] : kFirstLines) {
    heads.push_back({static_cast<std::int64_t>(heads.size() + 1), number, Bytes(name)});
  }
  return heads;
}

std::vector<std::string> Numbers(const IngredientFinds& finds) {
  std::vector<std::string> numbers;
  for (const EntryHead& h : finds.additives) {
    numbers.push_back(cp1252::ToUtf8(h.number));
  }
  return numbers;
}

std::vector<std::string> Found(std::string_view labelUtf8) {
  return Numbers(FindAdditives(labelUtf8, Heads()));
}

std::vector<std::string> Utf8(const std::vector<std::string>& bytes) {
  std::vector<std::string> out;
  for (const std::string& b : bytes) {
    out.push_back(cp1252::ToUtf8(b));
  }
  return out;
}

} // namespace

// Ingredient lists as German packs print them. Each must yield exactly these additives, in
// this order; the comment names the words that must not count.
TEST(IngredientList, RealLabelsYieldTheirAdditives) {
  struct Case {
    const char* label;
    std::vector<std::string> additives;
  };
  const Case cases[] = {
      // Fruit gums: "Gelatine", "Dextrose", the plant extracts for colour.
      {"Zutaten: Glukosesirup, Zucker, Gelatine, Dextrose, Säuerungsmittel: Citronensäure; Fruchtsaft aus "
       "Fruchtsaftkonzentrat: Apfel, Erdbeere; Aroma, Überzugsmittel: Bienenwachs weiß und gelb, Carnaubawachs; "
       "färbende Lebensmittel: Konzentrate aus Färberdistel, Spirulina, Zitrone.",
       {"E330", "E901", "E903"}},
      // Chewy sweets with azo colours and their warning sentence.
      {"Zucker, Glukosesirup, gehärtetes Palmfett, Säuerungsmittel Äpfelsäure, Farbstoffe: E 129, E 102, E 133, "
       "Emulgator: Mono- und Diglyceride von Speisefettsäuren. Kann Aktivität und Aufmerksamkeit bei Kindern "
       "beeinträchtigen.",
       {"E296", "E129", "E102", "E133", "E471"}},
      // Cola: "Zuckerkulör" is the class the number narrows down; "Kohlensäure" is none.
      {"Wasser, Zucker, Kohlensäure, Farbstoff: Zuckerkulör (E150d), Säuerungsmittel: Phosphorsäure, "
       "natürliches Aroma, Aroma Koffein.",
       {"E150d", "E338"}},
      // Diet cola: sweeteners in brackets, a plural name, the phenylalanine sentence.
      {"Wasser, Kohlensäure, Farbstoff Zuckerkulör E 150d, Säuerungsmittel Phosphorsäure und Citronensäure, "
       "Süßungsmittel (Aspartam, Acesulfam K), Aroma, Säureregulator Natriumcitrate, Koffein. Enthält eine "
       "Phenylalaninquelle.",
       {"E150d", "E338", "E330", "E951", "E950", "E331"}},
      // Scalded sausage: "Nitritpökelsalz", "Speisesalz", "Gewürzextrakte".
      {"Schweinefleisch, Speck, Trinkwasser, Nitritpökelsalz (Speisesalz, Konservierungsstoff: Natriumnitrit), "
       "Gewürze, Dextrose, Stabilisator: Diphosphate, Antioxidationsmittel: Natriumascorbat, Gewürzextrakte, Rauch.",
       {"E250", "E450", "E301"}},
      // Salami: a number inside a bracket, a name after it.
      {"Schweinefleisch, Speck, Nitritpökelsalz (Kochsalz, Konservierungsstoff E 250), Dextrose, Gewürze, "
       "Antioxidationsmittel: Ascorbinsäure, Konservierungsstoff: Kaliumnitrat, Starterkulturen, Buchenholzrauch.",
       {"E250", "E300", "E252"}},
      // Toast: the longest name wins; "Speisefettsäuren" is not "Fettsäuren", "Diglyceriden" not E471.
      {"Weizenmehl, Wasser, Hefe, Zucker, Rapsöl, Speisesalz, Emulgatoren: Mono- und Diacetylweinsäureester von "
       "Mono- und Diglyceriden von Speisefettsäuren, Mehlbehandlungsmittel: Ascorbinsäure, Konservierungsstoff: "
       "Calciumpropionat, Sauerteig (Roggenmehl, Wasser).",
       {"E472e", "E300", "E282"}},
      // Rye bread: "Milchsäure" but neither in "Milchsäureester" nor in "Milchsäurebakterien".
      {"Roggenvollkornschrot, Wasser, Sonnenblumenkerne, Sauerteig (mit Milchsäurebakterien), Jodsalz, Hefe, "
       "Säuerungsmittel: Milchsäure, Essigsäure, Emulgator: Milchsäureester von Mono- und Diglyceriden von "
       "Speisefettsäuren.",
       {"E270", "E260", "E472b"}},
      // Lasagne: "Eier" is no E-number, "Glutamat" a name in brackets, singulars of plural names.
      {"Nudeln 30 % (Hartweizengrieß, Eier), Tomaten, Rindfleisch, Milch, Käse, Zwiebeln, modifizierte Stärke, "
       "Speisesalz, Geschmacksverstärker: Mononatriumglutamat, Dinatriuminosinat, Dinatriumguanylat, "
       "Verdickungsmittel: Guarkernmehl, Xanthan, Säureregulator: Natriumcitrat, Emulgator: Lecithin (Soja).",
       {"E621", "E631", "E627", "E412", "E415", "E331", "E322"}},
      // Instant soup: a hyphenated name holding another, and a repeated additive.
      {"Maltodextrin, Speisesalz, Kartoffelstärke, Geschmacksverstärker: Glutamat, Palmfett, Farbstoff: "
       "Ammoniak-Zuckerkulör, Säuerungsmittel: Citronensäure, Verdickungsmittel E 415, Paprikaextrakt, "
       "Säuerungsmittel: Citronensäure.",
       {"E621", "E150c", "E330", "E415", "E160c"}},
      // Biscuits: raising agents by their common names, printed over a line break.
      {"Weizenmehl, Zucker, Palmfett, Backtriebmittel: Hirschhornsalz,\nNatron, Diphosphate; Emulgator: "
       "Lecithine (Soja), Salz, Säuerungsmittel\u00A0E\u00A0330, Aroma Vanillin.",
       {"E503", "E500", "E450", "E322", "E330"}},
      // Strawberry yoghurt: a name spelt with AE, a common name in brackets.
      {"Joghurt, Zucker, Erdbeeren 8 %, Verdickungsmittel: Pektin, Farbstoff: Cochenille, Saeuerungsmittel: "
       "MILCHSAEURE.",
       {"E440", "E120", "E270"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Found(c.label), c.additives) << c.label;
  }
}

TEST(IngredientList, NumbersInEveryLabelForm) {
  const IngredientFinds finds =
      FindAdditives(Bytes("e330, E 300, E-301, E150d, E 160c, E160b(i), E160B, E250; E 999, E 150D, E150f"), Heads());
  std::vector<std::string> numbers;
  for (const EntryHead& h : finds.additives) {
    numbers.push_back(h.number);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"E330", "E300", "E301", "E150d", "E160c", "E160b", "E250"}));
  // Numbers the database lacks, once each and as labels print them.
  EXPECT_EQ(finds.unknownNumbers, (std::vector<std::string>{"E999", "E150f"}));
}

TEST(IngredientList, WordsThatAreNoAdditives) {
  for (const char* label : {"Eier, E10, E 12345, E330g5, 1E330, Energie 330 kcal", "Milchsäureester",
                            "Speisefettsäuren", "Aspartamfrei", "Citronensäurezusatz", "Natronlauge", "Karminrot"}) {
    const IngredientFinds finds = FindAdditives(Bytes(label), Heads());
    EXPECT_TRUE(finds.additives.empty()) << label << ": " << finds.additives.front().number;
    EXPECT_TRUE(finds.unknownNumbers.empty()) << label;
  }
}

TEST(IngredientList, LongestNameWinsWhereNamesShareTheirStart) {
  EXPECT_EQ(Found("Süßstoff: Aspartam-Acesulfam-Salz"), std::vector<std::string>{"E962"});
  // Hyphen or blank, as the label prints it.
  EXPECT_EQ(Found("Acesulfam-K, Mono-und Diglyceride von Speisefettsäuren"),
            (std::vector<std::string>{"E950", "E471"}));
  EXPECT_EQ(Found("Aspartam, Essigsäureester von Mono- und Diglyceriden"), (std::vector<std::string>{"E951", "E472a"}));
  // A name beside a number counts as that number, on either side.
  EXPECT_EQ(Found("E 150d Zuckerkulör, Zuckerkulör"), (std::vector<std::string>{"E150d", "E150a"}));
}

// What the name generator must give (the entry's name, its bracket's names, the other number
// of a plural) and what it must not (fragments a label never prints as a name); the
// spellings it adds beside them are its own business.
TEST(IngredientList, NamesALabelMayUse) {
  struct Case {
    const char* name;
    std::vector<std::string> given;
    std::vector<std::string> notGiven;
  };
  const Case cases[] = {
      {"Echtes Karmin (Cochenille, Karminsäure)",
       {"Echtes Karmin", "Cochenille", "Karminsäure"},
       {"Echtes Karmin (Cochenille, Karminsäure)", "Cochenille, Karminsäure", "Echtes"}},
      // An example in the bracket gives its name, not the whole text.
      {"Lecithine (z. B. Sojalecithin)",
       {"Lecithine", "Sojalecithin", "Lecithin"},
       {"z. B. Sojalecithin", "Lecithine (z. B. Sojalecithin)"}},
      {"Annatto, Bixin, Norbixin", {"Annatto, Bixin, Norbixin", "Annatto", "Bixin", "Norbixin"}, {}},
      // Parts that share the name's end are no names of their own.
      {"Natrium-, Kalium- und Calciumsalze von Speisefettsäuren",
       {"Natrium-, Kalium- und Calciumsalze von Speisefettsäuren", "Natrium-, Kalium- und Calciumsalze"},
       {"Natrium-", "Kalium-", "Calciumsalze", "Speisefettsäuren"}},
      {"Mono- und Diglyceride von Speisefettsäuren",
       {"Mono- und Diglyceride von Speisefettsäuren", "Mono- und Diglyceride"},
       {"Mono-", "Diglyceride", "Speisefettsäuren"}},
      {"Zinn(II)-chlorid", {"Zinn(II)-chlorid"}, {"Zinn", "II", "chlorid"}},
      {"Tocopherol", {"Tocopherol", "Tocopherole"}, {}},
      // A bracket of a formula names nothing.
      {"Beta-apo-8'-Carotinal (C 30)", {"Beta-apo-8'-Carotinal"}, {"C 30", "Beta-apo-8'-Carotinal (C 30)"}},
      {"Natriumcitrate", {"Natriumcitrate", "Natriumcitrat"}, {}},
      {"Chlorophylle und Chlorophylline", {"Chlorophylle und Chlorophylline"}, {"und"}},
      {"Cochenille", {"Cochenille"}, {}},
      {"Citronensäure", {"Citronensäure"}, {"Citronensäuren"}},
      {"Sulfite", {"Sulfite", "Sulfit"}, {}},
      {"Rot 2G", {"Rot 2G"}, {"Rot", "2G"}},
      {"Grün S", {"Grün S"}, {"Grün", "S"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> names = LabelNames(Bytes(c.name));
    auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), Bytes(n)) != names.end(); };
    for (const std::string& n : c.given) {
      EXPECT_TRUE(has(n)) << c.name << ": " << n;
    }
    for (const std::string& n : c.notGiven) {
      EXPECT_FALSE(has(n)) << c.name << ": " << n;
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
      EXPECT_FALSE(names[k].empty()) << c.name;
      EXPECT_EQ(std::count(names.begin(), names.end(), names[k]), 1) << c.name << ": each name once";
    }
  }
}

TEST(IngredientList, NotesForTheLabelReader) {
  struct Case {
    const char* origin;
    const char* use;
    const char* health;
    std::string diet;
    std::vector<std::string> warnings;
    bool withdrawn;
  };
  const Case cases[] = {
      {"Synthetisch hergestellt. Vegan.",
       "Farbstoff (gelb).",
       "ADI: 7,5 mg/kg.\r\nPflichthinweis: „Kann Aktivität und Aufmerksamkeit bei Kindern beeinträchtigen“. "
       "Pseudoallergische Reaktionen möglich.",
       "Vegan.",
       {"Kann Aktivität und Aufmerksamkeit bei Kindern beeinträchtigen"},
       false},
      // The statement after a line break; a warning with its condition; a mention without quotes.
      {"Aus Milchzucker.\r\nVegetarisch, nicht vegan.",
       "Süßungsmittel.",
       "Pflichthinweis: „Kann bei übermäßigem Verzehr abführend wirken“ (bei über 10 % zugesetzten Polyolen).\r\n"
       "Pflichthinweis „Enthält eine Phenylalaninquelle“. Kein Pflichthinweis bei Tafelsüßen.",
       "Vegetarisch, nicht vegan.",
       {"Kann bei übermäßigem Verzehr abführend wirken", "Enthält eine Phenylalaninquelle"},
       false},
      {"Aus Erdöl. Nicht tierischen Ursprungs.",
       "Früher Farbstoff. In der EU nicht mehr zugelassen: seit 2007.",
       "Pflichthinweis bei über 10 % Polyolen.",
       "",
       {},
       true},
      {"Aus Schildläusen. Tierischen Ursprungs, nicht vegetarisch.",
       "Trennmittel. Seit 2014 in der EU nicht mehr zugelassen.",
       "* KEIN EINTRAG *",
       "Tierischen Ursprungs, nicht vegetarisch.",
       {},
       true},
      {"Vegan. Aus Mais.", "In der EU zugelassen.", "Pflichthinweis: „", "", {}, false},
  };
  for (const Case& c : cases) {
    Entry entry;
    entry.origin = Bytes(c.origin);
    entry.use = Bytes(c.use);
    entry.effects = Bytes(c.health);
    const LabelNotes notes = LabelNotesOf(entry);
    EXPECT_EQ(notes.diet, c.diet) << c.origin;
    std::vector<std::string> warnings;
    for (const std::string& w : c.warnings) {
      warnings.push_back(Bytes(w));
    }
    EXPECT_EQ(notes.warnings, warnings) << c.health;
    EXPECT_EQ(notes.withdrawn, c.withdrawn) << c.use;
  }
}

TEST(IngredientList, NumbersAsLabelsPrintThem) {
  struct Case {
    const char* label;
    std::vector<std::string> additives;
    std::vector<std::string> unknown;
  };
  const Case cases[] = {
      // A letter or a subtype after a blank belongs to the number.
      {"Farbstoff: E 150 d, E 160 a, E 160b (i), E-150-c", {"E150d", "E160a", "E160b", "E150c"}, {}},
      // ... unless there is no such number, or it starts the next one; a digit is no letter.
      {"E 330 a, E 330 E 202", {"E330", "E202"}, {}},
      {"E 152 0", {}, {"E152"}},
      // A name right after a number is read too, and an unknown number hides nothing.
      {"Säuerungsmittel E 330 Kaliumsorbat", {"E330", "E202"}, {}},
      {"Konservierungsstoff E 999 Kaliumsorbat", {"E202"}, {"E999"}},
      // A name beside a number of its own kind stands for that number.
      {"Zuckerkulör E 150 d, Ammoniak-Zuckerkulör (E150c)", {"E150d", "E150c"}, {}},
      {"Farbstoff: Zuckerkulör\nE 150d", {"E150d"}, {}},
      // A number without its letter: the entries with one, as a group.
      {"Süßungsmittel E 960", {"E960a–E960b"}, {}},
  };
  for (const Case& c : cases) {
    const IngredientFinds finds = FindAdditives(c.label, Heads());
    EXPECT_EQ(Found(c.label), c.additives) << c.label;
    EXPECT_EQ(finds.unknownNumbers, c.unknown) << c.label;
  }
}

TEST(IngredientList, NamesAsLabelsSpellThem) {
  struct Case {
    const char* label;
    std::vector<std::string> additives;
  };
  const Case cases[] = {
      // C, K and Z alike; "-gummi" together or apart; "der" or "von".
      {"Zitronensäure, Siliziumdioxid, Propylenglykol", {"E330", "E551", "E1520"}},
      {"Xanthan Gummi", {"E415"}},
      {"Xanthan-Gummi, Gummiarabikum", {"E415", "E414"}},
      // Groups, as a label reader understands them.
      {"Enthält Sulfite.", {"E220–E228"}},
      {"Nitritpökelsalz, Zuckerkulör, Steviolglycoside", {"E250", "E150a", "E960a–E960b"}},
      // The longest name wins, also against a hyphenated compound.
      {"Aspartam-Acesulfamsalz", {"E962"}},
      // A name left open shares the end of the next: "Di- und Triphosphate".
      {"Stabilisatoren: Di- und Triphosphate", {"E450", "E451"}},
      // A word broken at a line end joins when it makes a known name, else stays two words.
      {"Citronen-\nsäure, Mono-\nund Diglyceride von Speisefett-\r\nsäuren", {"E330", "E471"}},
      {"Vitamin-\nC-haltig, Gold-\nLeinsamen", {}},
      // The first part of a compound is no name of its own; the last part is.
      {"Gold-Leinsamen, Silberzwiebeln, Silber-Tanne", {}},
      {"Soja-Lecithin", {"E322"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Found(c.label), c.additives) << c.label;
  }
}

TEST(IngredientList, AnnouncedClassesThatNameNothingKnown) {
  struct Case {
    const char* label;
    std::vector<std::string> unread;
  };
  const Case cases[] = {
      {"Zucker, Emulgator: Xyzolin, Salz", {"Emulgator: Xyzolin"}},
      {"Farbstoffe (Rübenrot-Extrakt), Verdickungsmittel\nXyzolan.",
       {"Farbstoffe: Rübenrot-Extrakt", "Verdickungsmittel: Xyzolan"}},
      // Something read follows: a name, a number (known or not), a word known as no additive.
      {"Konservierungsstoff: Kaliumsorbat, Farbstoff E 999, Trägerstoff: Maltodextrin", {}},
      {"Säuerungsmittel: Zitronensaftkonzentrat, Stabilisator Diphosphate", {}},
      // Only the first part belongs to the class; a class without a part announces nothing.
      {"Emulgatoren: Lecithine, Pflanzenfett, Salz", {}},
      {"ohne Konservierungsstoffe, mit Süßungsmitteln. Verdickungsmittel:", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> unread;
    for (const std::string& part : FindAdditives(c.label, Heads()).unread) {
      unread.push_back(cp1252::ToUtf8(part));
    }
    EXPECT_EQ(unread, c.unread) << c.label;
  }
}

// Each item after a class word is read, with or without colon, in a list, a bracket, a web
// shop's bullets or a tab; an ingredient ends the class's list.
TEST(IngredientList, EveryItemUnderAClassIsChecked) {
  struct Case {
    const char* label;
    std::vector<std::string> additives;
    std::vector<std::string> unread;
  };
  const Case cases[] = {
      {"Backtriebmittel: Natriumcarbonate, Xyzolat, Salz", {"E500"}, {"Backtriebmittel: Xyzolat"}},
      {"Verdickungsmittel Xyzolan", {}, {"Verdickungsmittel: Xyzolan"}},
      {"Verdickungsmittel\n\u2022 Guarkernmehl\n\u2022 Xanthan\n\u2022 Xyzolat",
       {"E412", "E415"},
       {"Verdickungsmittel: Xyzolat"}},
      {"Emulgator\tXyzolin", {}, {"Emulgator: Xyzolin"}},
      {"Säuerungsmittel: Milchsäure und Citronensäure, Stabilisator (Diphosphate, Xyzolat)",
       {"E270", "E330", "E450"},
       {"Stabilisator: Xyzolat"}},
      // An ingredient, by name or by its ending, ends the list; a heading of its own too.
      {"Emulgator: Lecithine, Sauerteig, Xyzolin", {"E322"}, {}},
      {"Emulgator: Lecithine, Roggenvollkornmehl, Xyzolin", {"E322"}, {}},
      {"Emulgator: Lecithine, Füllung: Xyzolin", {"E322"}, {}},
      {"Trennmittel: Lecithine, Zinkgluconat, Xyzolat", {"E322"}, {}}, // a mineral
      // The first item must name an additive; a colouring food counts as read.
      {"Emulgator: Pflanzenfett", {}, {"Emulgator: Pflanzenfett"}},
      {"Farbstoff: Spirulinakonzentrat", {}, {}},
  };
  for (const Case& c : cases) {
    const IngredientFinds finds = FindAdditives(c.label, Heads());
    EXPECT_EQ(Numbers(finds), c.additives) << c.label;
    EXPECT_EQ(Utf8(finds.unread), c.unread) << c.label;
  }
}

// The class word an item stands under, in its base form, for the statements that depend on it.
TEST(IngredientList, ContextOfEachFind) {
  const IngredientFinds finds =
      FindAdditives("Süßstoffe: Aspartam, E 950; Aspartam-Acesulfam-Salz, Säuerungsmittel (E 330)", Heads());
  ASSERT_EQ(Numbers(finds), (std::vector<std::string>{"E951", "E950", "E962", "E330"}));
  const std::vector<std::pair<std::string, bool>> expected = {
      {"Süßungsmittel", false}, {"Süßungsmittel", true}, {"", false}, {"Säuerungsmittel", true}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(cp1252::ToUtf8(finds.contexts[k].announcedClass), expected[k].first) << k;
    EXPECT_EQ(finds.contexts[k].byNumber, expected[k].second) << k;
  }
}

// Text as a scan or an OCR gives it, and as shops and other systems print it.
TEST(IngredientList, ScannedAndShoutedText) {
  struct Case {
    const char* label;
    std::vector<std::string> additives;
  };
  const Case cases[] = {
      {"E 33O, E l02, El33, E-Nr. 551, E-Nr.621", {"E330", "E102", "E133", "E551", "E621"}},
      {"E l2O, Zuckerkulör E l5Od, Elio", {"E120", "E150d"}},
      {"Acesulfam-\nK", {"E950"}},
      // A word broken at a line end without hyphen joins where no part is a name of its own.
      {"Citronen\nsäure, Kalium\nsorbat", {"E330", "E202"}},
      {"Xanthan\nGummi arabicum", {"E415", "E414"}},
      {"Zucker,Citronensäure,Salz", {"E330"}},
      {"SÄUERUNGSMITTEL: ZITRONENSAEURE, EMULGATOR: SOJA-LECITHIN", {"E330", "E322"}},
      // One compound rule for every name: parts with hyphen, blank or together.
      {"Citronen-Säure, Kalium Sorbat, Guarkern-Mehl, Natrium-Citrat, Paprika-Extrakt",
       {"E330", "E202", "E412", "E331", "E160c"}},
      // Singular and plural of groups and families by the same rules.
      {"Sulfit, Carotinoid, Steviolglycosid, Nitrit-Pökelsalze", {"E220–E228", "E160a–E160c", "E960a–E960b", "E250"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Found(c.label), c.additives) << c.label;
  }
}

// A pasted product page: the nutrition table, claims, quantities and fill marks name nothing;
// a name inside another substance's name is not its own.
TEST(IngredientList, PastedPagesGiveNoFalseFinds) {
  struct Case {
    const char* label;
    std::vector<std::string> additives;
  };
  const Case cases[] = {
      {"Nährwerte je 100 g: Energie 1500 kJ, Fett 2 g, davon gesättigte Fettsäuren 1 g, Salz 0,1 g\n"
       "Zutaten: Zucker, Säuerungsmittel: Citronensäure",
       {"E330"}},
      {"davon gesättigte Fettsäuren 2,1 g", {}},
      {"Vitamin C 12 mg (15 % NRV)", {}},
      {"ohne Glutamat, frei von Aspartam und Acesulfam K, ohne zugesetzte Sulfite, ohne Konservierungsstoffe", {}},
      {"ohne künstliche\nFarbstoffe – glutenfrei", {}},
      {"Füllmenge: e 200 g, 200 g e", {}},
      {"Mineralstoffe (Eisen(III)-diphosphat, Eisen(III)-\ndiphosphat)", {}},
      {"Farbstoff: Ammonsulfit-Zuckercouleur", {"E150d"}},
      {"Vitamin E", {"E306–E309"}},
  };
  for (const Case& c : cases) {
    const IngredientFinds finds = FindAdditives(c.label, Heads());
    EXPECT_EQ(Numbers(finds), c.additives) << c.label;
    EXPECT_TRUE(finds.unknownNumbers.empty() && finds.unread.empty()) << c.label;
  }
}

TEST(IngredientList, ListInAnotherLanguageSaysSo) {
  const IngredientFinds english =
      FindAdditives("Ingredients: sugar, water, acid: citric acid, colour: E 150d, emulsifier: E 322", Heads());
  EXPECT_EQ(Numbers(english), (std::vector<std::string>{"E150d", "E322"}));
  EXPECT_EQ(Utf8(english.notes), std::vector<std::string>{"Die Zutatenliste scheint nicht deutsch zu sein"});
  EXPECT_TRUE(FindAdditives("Zucker, Wasser, Säuerungsmittel: Citronensäure", Heads()).notes.empty());
}

// Text from a picture: a name one letter off, of six letters or more and near no other name,
// is read as that name; typed text never is.
TEST(IngredientList, PictureTextToleratesOneLetter) {
  const LabelReader reader(Heads());
  struct Case {
    const char* label;
    std::vector<std::string> picture;
  };
  const Case cases[] = {
      {"Emuigator: Sojalecithln", {"E322"}},
      {"Konservierungsstoff: Kaliumsorbai", {"E202"}},
      {"Driphosphat", {}}, // one letter from Diphosphat and from Triphosphat
      {"Gald", {}},        // too short to guess
      // In another language a word near a German name is that language's own: "sorbate" is
      // one letter from "Sorbite" (E 420).
      {"Ingrédients : eau, sucre, conservateur : sorbate de potassium", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Numbers(reader.Read(c.label, LabelSource::Picture)), c.picture) << c.label;
    EXPECT_EQ(Numbers(reader.Read(c.label)), std::vector<std::string>{}) << c.label;
  }
  EXPECT_TRUE(reader.Read("Emuigator: Sojalecithln", LabelSource::Picture).unread.empty());
}

// Salt names by rule from cation and anion, against a vocabulary of its own.
TEST(IngredientList, SaltNamesByRule) {
  const Vocabulary vocabulary = ReadVocabulary("[Rechtschreibung]\nbuchstaben: K = C; Z = C\n"
                                               "[Salze]\nkationen: Natrium; Kalium; Calcium; Eisen\n"
                                               "zahlwörter: Mono; Di; Tri\nwasserstoff: Hydrogen; Dihydrogen\n"
                                               "vorsatz: saures\nanionen: citrat; phosphat; diphosphat; carbonat; "
                                               "sulfit; gluconat\nkationen zum anion: Natrium; Kalium; Calcium\n"
                                               "andere metalle: Eisen; Zink\n");
  std::vector<EntryHead> heads;
  for (const auto& [number, name] : std::vector<std::pair<const char*, const char*>>{{"E221", "Natriumsulfit"},
                                                                                     {"E222", "Natriumhydrogensulfit"},
                                                                                     {"E331", "Natriumcitrate"},
                                                                                     {"E341", "Calciumphosphate"},
                                                                                     {"E450", "Diphosphate"},
                                                                                     {"E500", "Natriumcarbonate"},
                                                                                     {"E579", "Eisen(II)-gluconat"}}) {
    heads.push_back({static_cast<std::int64_t>(heads.size() + 1), number, name});
  }
  const LabelReader reader(heads, vocabulary);
  struct Case {
    const char* label;
    std::vector<std::string> additives;
  };
  const Case cases[] = {
      {"Trinatriumcitrat, Natrium-Citrat", {"E331"}},
      {"Monocalciumphosphat, Dicalciumphosphate", {"E341"}},
      {"Natriumdiphosphat, saures Natriumdiphosphat, Dinatriumdihydrogendiphosphat", {"E450"}},
      {"Natriumhydrogencarbonat", {"E500"}},
      {"Natriumhydrogensulfit, Natriumsulfit", {"E222", "E221"}},
      {"Eisengluconat", {"E579"}},
      {"Eisen(III)-diphosphat, Zink-Diphosphat, Eisendiphosphat", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Numbers(reader.Read(c.label)), c.additives) << c.label;
  }
}
