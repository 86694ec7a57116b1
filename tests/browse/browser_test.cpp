#include "browse/browser.h"
#include "db/app_error.h"
#include "db/number_packing.h"
#include "recording_view.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

using namespace enummern;
using namespace enummern::testing;

namespace {

struct Fixture {
  explicit Fixture(int n, const std::map<int, std::string>& names = {})
      : db(TestDatabase::WithEntries(n, names)), browser(view) {
    browser.Open({db.dat(), db.idx()}, n, 1);
  }
  std::int64_t Search(const std::string& text) {
    browser.Search(text);
    return browser.current();
  }
  TestDatabase db;
  RecordingView view;
  Browser browser;
};

} // namespace

TEST(Browser, ShowEntryFillsFieldsCounterAndCaption) {
  Fixture f(350);
  f.browser.ShowEntry(7);
  EXPECT_EQ(f.view.caption, "Eintrag:");
  EXPECT_EQ(f.view.counter, "    7/350 ");
  EXPECT_EQ(f.view.fields[Field::Number], "E7");
  EXPECT_EQ(f.view.fields[Field::Name], "Name 7");
  EXPECT_EQ(f.view.fields[Field::Effects], "Auswirkung 7");
  EXPECT_EQ(f.browser.current(), 1) << "ShowEntry never moves the current entry";
}

TEST(Browser, ShowEntryOutsideTheRangeOnlyBeeps) {
  Fixture f(3);
  f.browser.ShowEntry(2);
  for (std::int64_t n : {0, 4}) {
    f.browser.ShowEntry(n);
    EXPECT_EQ(f.view.counter, "      2/3 ");
  }
  EXPECT_EQ(f.view.events, (std::vector<std::string>{"beep", "beep"}));
}

TEST(Browser, SlotWithoutPositionKeepsTheFieldsButMovesTheCounter) {
  Fixture f(3);
  f.browser.ShowEntry(1);
  PatchIndex(f.db, 20, packing::Int32Bytes(0));
  f.browser.ShowEntry(2);
  EXPECT_EQ(f.view.counter, "      2/3 ");
  EXPECT_EQ(f.view.Shown(), "E1");
}

TEST(Browser, OpenClampsTheRestoredEntry) {
  struct Case {
    double restored;
    std::int64_t current;
  };
  const Case cases[] = {{7, 7},   {7.9, 7}, {1, 1}, {350, 350}, {350.5, 1},
                        {351, 1}, {0.5, 1}, {0, 1}, {-3, 1},    {std::numeric_limits<double>::quiet_NaN(), 1}};
  Fixture f(350);
  for (const Case& c : cases) {
    f.browser.Open({f.db.dat(), f.db.idx()}, 350, c.restored);
    EXPECT_EQ(f.browser.current(), c.current) << c.restored;
  }
  f.browser.Open({f.db.dat(), f.db.idx()}, 0, 1);
  EXPECT_EQ(f.browser.current(), 1) << "an empty database";
  EXPECT_TRUE(f.view.events.empty()) << "opening shows nothing";
}

TEST(Browser, SteppingWrapsToTheFarEnd) {
  struct Case {
    const char* name;
    std::int64_t max, from;
    void (Browser::*op)();
    std::int64_t to;
  };
  const Case cases[] = {
      {"Next1 at end", 350, 350, &Browser::Next1, 1}, {"Back1 at start", 350, 1, &Browser::Back1, 350},
      {"Next10 347", 350, 347, &Browser::Next10, 1},  {"Next10 340", 350, 340, &Browser::Next10, 350},
      {"Back10 11", 350, 11, &Browser::Back10, 1},    {"Back10 10", 350, 10, &Browser::Back10, 350},
      {"Back10 5", 350, 5, &Browser::Back10, 350},    {"Home", 350, 40, &Browser::Home, 1},
      {"End", 350, 40, &Browser::End, 350},           {"one entry Next10", 1, 1, &Browser::Next10, 1},
      {"one entry Back1", 1, 1, &Browser::Back1, 1},
  };
  Fixture f(350, {{9, "Neun"}});
  for (const Case& c : cases) {
    f.browser.Open({f.db.dat(), f.db.idx()}, c.max, static_cast<double>(c.from));
    f.browser.Search("neun"); // leaves a search under way at entry 9 where there is one
    f.browser.ScrollTo(c.from);
    (f.browser.*c.op)();
    EXPECT_EQ(f.browser.current(), c.to) << c.name;
    EXPECT_EQ(f.view.Shown(), "E" + std::to_string(c.to)) << c.name;
    EXPECT_EQ(f.browser.searchPosition(), 0) << c.name;
    EXPECT_EQ(f.browser.searchRestart(), 1) << c.name;
  }
}

TEST(Browser, EmptyDatabaseRefusesEveryStepWithABeep) {
  Fixture f(1);
  f.browser.Open({f.db.dat(), f.db.idx()}, 0, 1);
  f.browser.Next1();
  f.browser.Back1();
  f.browser.End();
  EXPECT_EQ(f.view.events, (std::vector<std::string>{"beep", "beep", "beep"}));
}

TEST(Browser, SearchGoesFromHitToHitThenNotice) {
  Fixture f(30, {{7, "Gelborange S"}, {20, "Orange GGN"}});
  EXPECT_EQ(f.Search("orange"), 7);
  EXPECT_EQ(f.Search("orange"), 20);
  EXPECT_EQ(f.Search("orange"), 20);
  EXPECT_EQ(f.view.events.back(), "notice:  Kein weiterer Eintrag vorhanden.   [Suche:    30/30 ]");
  EXPECT_EQ(f.view.events[f.view.events.size() - 2], "focus");
  EXPECT_EQ(f.Search("orange"), 20);
  EXPECT_EQ(f.view.caption, "Eintrag:");
  EXPECT_EQ(f.view.counter, "    20/30 ");
  EXPECT_EQ(f.browser.searchText(), "ORANGE");
}

TEST(Browser, SearchEndNotices) {
  // A hit only in entry 1 reads as "nothing found" the second time.
  Fixture one(5, {{1, "Kurkumin"}});
  EXPECT_EQ(one.Search("kurkumin"), 1);
  EXPECT_EQ(one.Search("kurkumin"), 1);
  EXPECT_EQ(one.view.events.back(), "notice:  Keinen Eintrag gefunden.   [Suche:      5/5 ]");
  // Nothing at all: entry 1 becomes current.
  Fixture none(5);
  none.browser.ScrollTo(4);
  EXPECT_EQ(none.Search("zzz"), 1);
  EXPECT_EQ(none.view.counter, "      1/5 ");
  // The last hit on the last entry: the next search examines nothing.
  Fixture last(5, {{5, "Letzter"}});
  EXPECT_EQ(last.Search("letzter"), 5);
  const int updates = last.view.counterUpdates;
  EXPECT_EQ(last.Search("letzter"), 5);
  EXPECT_EQ(last.view.counterUpdates, updates + 1) << "only the final ShowEntry";
  EXPECT_EQ(last.view.events.back(), "notice:  Kein weiterer Eintrag vorhanden.   [Eintrag:      5/5 ]");
}

TEST(Browser, SearchRestartsOnNewTextAndSteppingButNotOnScrolling) {
  Fixture f(60, {{10, "Sorbit"}, {60, "Sorbinsäure"}, {30, "Sorbat"}});
  f.browser.ScrollTo(50);
  EXPECT_EQ(f.Search("sorb"), 10);
  f.browser.ScrollTo(40);
  EXPECT_EQ(f.browser.current(), 40);
  EXPECT_EQ(f.Search("sorb"), 30) << "scrolling keeps the search position";
  f.browser.Next1();
  EXPECT_EQ(f.Search("sorb"), 10) << "stepping starts afresh";
  EXPECT_EQ(f.Search("sorbi"), 10) << "a new text starts at entry 1";
  f.browser.ResetSearch();
  EXPECT_EQ(f.Search("sorbi"), 10);
}

TEST(Browser, SearchComparesWholeLineOneInUpperCaseWithUmlautsSpeltOut) {
  Fixture f(9, {{3, "Citronens\xE4ure"}, {5, "Zuckerester  "}, {6, "Gro\xDF"}, {8, "Sauerstoff"}});
  struct Case {
    std::string text;
    std::int64_t first;
  };
  const Case cases[] = {
      {"citronensaeure", 3},
      {"CITRONENS\xC4URE", 3},
      {"citronens\xE4ure", 3},
      {"gross", 6},
      {"E5 ", 5},
      {"ester  ", 5},
      {"ester   ", 1},
      {" ", 1},
      {"e8    sauer", 8},
  };
  for (const Case& c : cases) {
    f.browser.Open({f.db.dat(), f.db.idx()}, 9, 1);
    EXPECT_EQ(f.Search(c.text), c.first) << c.text;
  }
}

TEST(Browser, NumberInAnyFormIsSearchedAsThatNumber) {
  // Numbers that are the start of others (E120, E1200), one with letters, and a name that
  // holds a number as text.
  const std::vector<std::string> heads = {
      "E100  Kurkumin 471",          "E120  Karmin",      "E160a Carotin", "E160b Annatto",
      "E471  Mono- und Diglyceride", "E1200 Polydextrose"};
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < heads.size(); ++k) {
    std::vector<std::string> entry = SampleEntry(static_cast<int>(k + 1));
    entry[0] = heads[k];
    lines.insert(lines.end(), entry.begin(), entry.end());
  }
  const TestDatabase db(lines);
  struct Case {
    std::string text;
    std::vector<std::int64_t> clicks; // the entry shown after each click
  };
  const Case cases[] = {
      {"E 471", {5, 5}}, {"E-471", {5}}, {"e471", {5}}, {" 471 ", {5}},  {"E 120", {2, 2}}, {"e160", {3, 4, 4}},
      {"E 160 b", {4}},  {"1200", {6}},  {"E999", {1}}, {"E12", {2, 6}}, {"471", {5}},      {"kurkumin 471", {1}},
  };
  for (const Case& c : cases) {
    RecordingView view;
    Browser browser(view);
    browser.Open({db.dat(), db.idx()}, static_cast<std::int64_t>(heads.size()), 3);
    std::vector<std::int64_t> shown;
    for (std::size_t k = 0; k < c.clicks.size(); ++k) {
      browser.Search(c.text);
      shown.push_back(browser.current());
    }
    EXPECT_EQ(shown, c.clicks) << c.text;
  }
}

TEST(Browser, EmptySearchBeepsAndChangesNothing) {
  Fixture f(5, {{3, "Treffer"}});
  f.Search("treffer");
  f.view.events.clear();
  f.browser.Search("");
  EXPECT_EQ(f.view.events,
            (std::vector<std::string>{
                "beep", "notice:  Bitte E-Nummer oder Such-Begriff eingeben!   [Eintrag:      3/5 ]", "focus"}));
  EXPECT_EQ(f.browser.searchText(), "TREFFER");
  EXPECT_EQ(f.browser.searchPosition(), 3);
  EXPECT_EQ(f.browser.searchRestart(), 3);
}

TEST(Browser, UnrepresentableSearchTextFindsNothing) {
  // The field's text less the characters the code page lacks; nothing may be left of it, and
  // such a field is not empty all the same.
  for (const std::string text : {"E1", ""}) {
    Fixture f(4);
    f.browser.Search(text, false);
    EXPECT_EQ(f.view.events.back(), "notice:  Keinen Eintrag gefunden.   [Suche:      4/4 ]") << text;
    EXPECT_EQ(std::count(f.view.events.begin(), f.view.events.end(), "beep"), 0) << text;
    EXPECT_EQ(f.browser.current(), 1) << text;
  }
}

TEST(Browser, ReadFailuresRaise) {
  Fixture f(4);
  PatchIndex(f.db, 30, packing::Int32Bytes(0));
  EXPECT_THROW(f.browser.Search("nichts"), AppError) << "no read can start at position 0";
  f.browser.ResetSearch();
  std::filesystem::remove(f.db.dat());
  EXPECT_THROW(f.browser.ShowEntry(1), AppError);
  EXPECT_THROW(f.browser.Search("x"), AppError);
}

// The data file as the opening found it is what every display and search reads, or nothing.
TEST(Browser, DataFileReplacedSinceTheOpeningStopsEveryRead) {
  Fixture f(4);
  f.browser.Open({f.db.dat(), f.db.idx()}, 4, 1, InputFile(f.db.dat()).Identity());
  f.browser.ShowEntry(2);
  WriteDataFile(f.db.dat() + ".neu", PlainText(SampleEntry(9)));
  std::filesystem::rename(f.db.dat() + ".neu", f.db.dat());
  const std::string changed = "Datei '" + f.db.dat() + "' wurde seit dem Programmstart geändert!";
  for (const auto& read :
       std::vector<std::function<void()>>{[&] { f.browser.ShowEntry(3); }, [&] { f.browser.Search("Name"); }}) {
    try {
      read();
      ADD_FAILURE() << "read the replaced file";
    } catch (const AppError& e) {
      EXPECT_EQ(e.what(), changed);
    }
  }
}
