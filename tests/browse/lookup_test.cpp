#include "browse/lookup.h"
#include "program/identity.h"

#include "db/database_opening.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace enummern;
using namespace enummern::testing;

namespace {

// Line 1 of each entry; line 2 repeats it (after a blank, as only line 1 may begin with E),
// so it tells which entry was read.
const std::vector<std::string> kFirstLines = {
    "E100  Kurkumin",
    "E160a Carotin",
    "e330  Citronens\xE4ure",         // lower-case e in the data, ä as one byte
    "E950  Acesulfam K (Suessstoff)", // spelt out
    "E951  Aspartam (S\xFC\xDFstoff)",
    "E9\xE4   Testeintrag", // an E-number with a letter the code page cases
};

TestDatabase Fixture() {
  std::vector<std::string> lines;
  for (const auto& first : kFirstLines) {
    lines.insert(lines.end(), {first, " " + first, "v|w", "-", "a"});
  }
  return TestDatabase(lines);
}

LookupSource Source(const TestDatabase& db) {
  return {db.dat(),
          db.idx(),
          EntryCountFromIndexLength(static_cast<std::int64_t>(std::filesystem::file_size(db.idx())), db.idx()),
          {}};
}

std::vector<std::string> Numbers(const std::vector<EntryHead>& heads) {
  std::vector<std::string> out;
  for (const auto& h : heads) {
    out.push_back(h.number);
  }
  return out;
}

} // namespace

TEST(Lookup, ListKeepsDatabaseOrderAndSkipsSlotsWithoutPosition) {
  const TestDatabase db = Fixture();
  const std::vector<EntryHead> all = ListEntries(Source(db));
  ASSERT_EQ(all.size(), kFirstLines.size());
  EXPECT_EQ(all[0], (EntryHead{1, "E100", "Kurkumin"}));
  EXPECT_EQ(all[1], (EntryHead{2, "E160a", "Carotin"}));
  EXPECT_EQ(all[2], (EntryHead{3, "e330", "Citronens\xE4ure"}));
  EXPECT_EQ(all[5].n, 6);

  PatchIndex(db, 20, std::string(4, '\0')); // slot 2 at position 0: an entry the index has no place for
  EXPECT_EQ(Numbers(ListEntries(Source(db))), (std::vector<std::string>{"E100", "e330", "E950", "E951", "E9\xE4"}));
  EXPECT_TRUE(SearchEntries(Source(db), "carotin").empty());
  EXPECT_FALSE(LookUpNumber(Source(db), "E160a").entry.has_value());
}

TEST(Lookup, NumberIgnoresCaseByTheCodePage) {
  const TestDatabase db = Fixture();
  struct Case {
    std::string number;
    int n; // 0: none
  };
  const Case cases[] = {
      {"E100", 1}, {"e100", 1},  {"E160A", 2}, {"E330", 3},     {"e9\xC4", 6},
      {"E16", 0},  {"E1000", 0}, {"E160", 0},  {"Kurkumin", 0}, {"E100  Kurkumin", 0},
  };
  for (const Case& c : cases) {
    const std::optional<Entry> entry = LookUpNumber(Source(db), c.number).entry;
    if (c.n == 0) {
      EXPECT_FALSE(entry.has_value()) << c.number;
      continue;
    }
    ASSERT_TRUE(entry.has_value()) << c.number;
    // The whole entry of that number, not only its first line.
    EXPECT_EQ(entry->origin, kFirstLines[static_cast<std::size_t>(c.n - 1)]) << c.number;
    EXPECT_EQ(entry->use, "v\r\nw");
    EXPECT_EQ(entry->products, "* KEIN EINTRAG *");
  }
}

TEST(Lookup, SearchTransliteratesBothWays) {
  const TestDatabase db = Fixture();
  struct Case {
    std::string word;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"s\xE4ure", {"e330"}},
      {"SAEURE", {"e330"}},
      {"s\xFC\xDFstoff", {"E950", "E951"}}, // written out in one entry, with umlaut in the other
      {"suessstoff", {"E950", "E951"}},
      {"160", {"E160a"}}, // the number belongs to line 1 too
      {"e9", {"E950", "E951", "E9\xE4"}},
      {"xyz", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Numbers(SearchEntries(Source(db), c.word)), c.found) << c.word;
  }
}

TEST(Lookup, ReportIsTheExportWindowsText) {
  const TestDatabase db = Fixture();
  const std::optional<Entry> entry = LookUpNumber(Source(db), "E330").entry;
  ASSERT_TRUE(entry.has_value());
  const std::string report = EntryReport(*entry, Identity().title);
  const std::string head = "\r\n  RM  Korvella Datenbank  (E-Nummern)\r\n  -----------------------------------\r\n";
  EXPECT_EQ(report.substr(0, head.size()), head);
  EXPECT_NE(report.find("\r\n    Nummer:    Bezeichnung:\r\n\r\n      e330       Citronens\xE4ure\r\n"),
            std::string::npos);
  EXPECT_NE(report.find("\r\n    Haupts\xE4"
                        "chliche Produkte:\r\n\r\n      * KEIN EINTRAG *\r\n"),
            std::string::npos);
  // Thirty lines, and one more for the break inside Verwendung.
  std::size_t lines = 0;
  for (std::size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(lines, 31u);
}

TEST(Lookup, NumberFormsOfLabelsAndPeople) {
  struct Case {
    std::string text;
    std::string form;
  };
  const Case cases[] = {
      {"E330", "E330"},
      {"e330", "E330"},
      {"E 330", "E330"},
      {"E-330", "E330"},
      {"330", "E330"},
      {"e 160a", "E160a"},
      {"160A", "E160a"},
      {"E1404", "E1404"},
      // As pasted: blanks and line ends around it, the letter apart, a subtype.
      {" E330\n", "E330"},
      {"\tE 150 d\r\n", "E150d"},
      {"E-472-e", "E472e"},
      {"E330(i)", "E330"},
      {"E 160b (ii)", "E160b"},
      // Not a number: left as it is, so it is looked up and reported as given.
      {"E", "E"},
      {"E10", "E10"},
      {"E12345", "E12345"},
      {"E 330 ab", "E 330 ab"},
      {"E330(x)", "E330(x)"},
      {"E--330", "E--330"},
      {"Kurkumin", "Kurkumin"},
      {"E330ab", "E330ab"},
      {"e9\xE4", "e9\xE4"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberForm(c.text), c.form) << c.text;
  }
}

TEST(Lookup, NumberWithoutItsLetterListsTheEntriesWithOne) {
  const TestDatabase db = TestDatabase([] {
    std::vector<std::string> lines;
    for (const char* first : {"E160  Sammelname", "E160a Carotine", "E160b Annatto", "E1600 Zu lang",
                              "E161g Canthaxanthin", "E170  Calciumcarbonat", "E170a Unterart"}) {
      lines.insert(lines.end(), {first, "-", "-", "-", "-"});
    }
    return lines;
  }());
  struct Case {
    std::string number;
    std::string entry; // the exact entry's number, or ""
    std::vector<std::string> withLetter;
  };
  const Case cases[] = {
      {"E160", "E160", {}},                     // an exact entry wins over the list
      {"E160A", "E160a", {}},  {"E16", "", {}}, // "E160a" is more than a letter away
      {"E161", "", {"E161g"}}, {"e161", "", {"E161g"}}, {"E161x", "", {}}, {"E17", "", {}},
  };
  for (const Case& c : cases) {
    const NumberAnswer answer = LookUpNumber(Source(db), c.number);
    EXPECT_EQ(answer.entry ? answer.entry->number : "", c.entry) << c.number;
    EXPECT_EQ(Numbers(answer.withLetter), c.withLetter) << c.number;
  }
  PatchIndex(db, 10, std::string(4, '\0')); // E160 itself without a position
  EXPECT_EQ(Numbers(LookUpNumber(Source(db), "E160").withLetter), (std::vector<std::string>{"E160a", "E160b"}));
}

TEST(Lookup, FullTextSearchesEveryLine) {
  const TestDatabase db = TestDatabase({
      "E100  Kurkumin",
      " Gelbwurz",
      "F\xE4rbt gelb",
      "Senf|Curry",
      "ADI 3 mg/kg",
      "E330  Citronens\xE4ure",
      " G\xE4rung",
      "S\xE4uerungsmittel",
      "Getr\xE4nke",
      "keine",
      "E951  Aspartam",
      "-",
      "S\xFC\xDFstoff",
      "Light-Getr\xE4nke",
      " Enth\xE4lt eine Phenylalaninquelle",
  });
  struct Case {
    std::string word;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"gelbwurz", {"E100"}},            // line 2
      {"SAEUERUNG", {"E330"}},           // line 3, umlaut in two letters
      {"curry", {"E100"}},               // after a break in line 4
      {"getr\xE4nke", {"E330", "E951"}}, // line 4 of two entries
      {"phenylalanin", {"E951"}},        // line 5
      {"aspartam", {"E951"}},            // line 1 counts too
      {"g", {"E100", "E330", "E951"}},   // each entry once
      {"nirgends", {}},
      {"gelb|curry", {}}, // no match across lines or breaks
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Numbers(FullTextEntries(Source(db), c.word)), c.found) << c.word;
  }
}
