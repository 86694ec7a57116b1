// The start-up: the index built, rebuilt or kept, the stored entry restored, and every way
// the opening can fail, each ending the program with its own box.

#include "ui/progress_window.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace enummern;
using namespace enummern::testing;

namespace {

// The header of an index that belongs to the database's data file.
std::string HeaderFor(const TestDatabase& db) {
  return IndexHeader(static_cast<std::int64_t>(std::filesystem::file_size(db.dat())));
}

// What the start-up showed of the progress window while it stood.
struct ProgressSeen {
  bool shown = false;
  QRect window;
  QRect owner;
  bool ownerEnabled = true;
};

void WatchProgress(WindowFixture& w, ProgressSeen& seen) {
  w.platform.onPump = [&w, &seen] {
    const ui::ProgressWindow* progress = w.form ? w.form->progressWindow() : nullptr;
    if (progress && progress->isVisible() && !seen.shown) {
      seen.shown = true;
      seen.window = progress->frameGeometry();
      seen.owner = w.form->frameGeometry();
      seen.ownerEnabled = w.form->isEnabled();
    }
  };
}

} // namespace

TEST(StartUp, MissingIndexIsBuiltThroughTheProgressWindowCentredOverTheMainWindow) {
  auto db = TestDatabase::WithEntries(3);
  std::filesystem::remove(db.idx());
  WindowFixture w(db);
  ProgressSeen seen;
  WatchProgress(w, seen);
  ui::MainWindow& f = w.Start();

  ASSERT_TRUE(seen.shown);
  EXPECT_FALSE(seen.ownerEnabled) << "the main window waits, disabled";
  EXPECT_LE((seen.window.center() - seen.owner.center()).manhattanLength(), 2)
      << "progress window at " << seen.window.x() << "," << seen.window.y();
  EXPECT_EQ(f.progressWindow(), nullptr);
  EXPECT_TRUE(f.findChildren<ui::ProgressWindow*>().isEmpty()) << "the progress window is gone";
  EXPECT_TRUE(f.isEnabled());
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(w.platform.ended);
  EXPECT_TRUE(w.platform.boxes.empty());
  EXPECT_EQ(NumberField(f)->text(), "E1");
  EXPECT_EQ(ScrollBar(f)->maximum(), 3);
  TempDir other;
  EXPECT_EQ(ReadBytes(db.idx()), FreshIndex(db.dat(), other));
}

TEST(StartUp, IndexOfOneToThreeBytesIsRebuilt) {
  for (const char* stub : {"\x01", "ab", "abc"}) {
    auto db = TestDatabase::WithEntries(3);
    WriteBytes(db.idx(), stub);
    WindowFixture w(db);
    ProgressSeen seen;
    WatchProgress(w, seen);
    ui::MainWindow& f = w.Start();
    EXPECT_TRUE(seen.shown) << stub;
    EXPECT_EQ(ReadBytes(db.idx()).size(), 40u) << stub;
    EXPECT_EQ(NumberField(f)->text(), "E1") << stub;
    EXPECT_FALSE(w.platform.ended) << stub;
  }
}

TEST(StartUp, IndexIsKeptUntilTheDataFileChanges) {
  auto db = TestDatabase::WithEntries(3);
  const std::string index = ReadBytes(db.idx());
  {
    WindowFixture w(db);
    ProgressSeen seen;
    WatchProgress(w, seen);
    ui::MainWindow& f = w.Start();
    EXPECT_FALSE(seen.shown);
    EXPECT_EQ(NameField(f)->text(), "Name 1");
    EXPECT_EQ(ReadBytes(db.idx()), index);
  }
  // Same length, other bytes, written after the index: it is built anew, to the same bytes since
  // no line end moved.
  std::vector<std::string> lines;
  for (int k = 1; k <= 3; ++k) {
    for (std::string& l : SampleEntry(k)) {
      if (l.find("Name") != std::string::npos) {
        l.replace(l.find("Name"), 4, "Nome");
      }
      lines.push_back(l);
    }
  }
  WriteDataFile(db.dat(), PlainText(lines));
  WindowFixture w(db);
  ProgressSeen seen;
  WatchProgress(w, seen);
  ui::MainWindow& f = w.Start();
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(NameField(f)->text(), "Nome 1");
  EXPECT_EQ(ReadBytes(db.idx()), index);
}

TEST(StartUp, MissingOrEmptyDataFileEndsWithOneBoxWithoutSavingPlaceOrEntry) {
  for (const bool empty : {false, true}) {
    TempDir dir;
    const std::string dat = dir.File("KXB.dat");
    if (empty) {
      WriteBytes(dat, "");
    }
    WindowFixture w(dir.File("KXB."));
    w.Start();
    const QString text = QString::fromStdString("  Datenbank  ''" + dat + "''  nicht gefunden!  ");
    ASSERT_EQ(w.platform.boxes.size(), 1u) << empty;
    EXPECT_EQ(w.platform.boxes[0].title, " FEHLER:");
    EXPECT_EQ(w.platform.boxes[0].text, text);
    EXPECT_EQ(w.platform.boxes[0].icon, ui::BoxIcon::Critical);
    EXPECT_EQ(w.platform.log, (std::vector<std::string>{("box: FEHLER:" + text).toStdString(), "end"}));
    EXPECT_TRUE(w.platform.ended);
    // The effect keys were written back before the database was opened; the closing steps
    // that save the place and the entry never ran.
    EXPECT_EQ(w.Setting("Transparent"), "7");
    for (const char* key : {"WinTop", "WinLeft", "Data"}) {
      EXPECT_FALSE(w.Setting(key).has_value()) << key;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("KXB.idx")));
  }
}

TEST(StartUp, DataWithoutAWholeEntryMakesTheIndexFaulty) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::size_t indexLength;
  };
  const Case cases[] = {
      {"no entry line", {" nur Text", " noch mehr"}, 11},
      {"an entry of four lines", {"E100  Name", "Herkunft", "Verwendung", "Produkte"}, 19},
  };
  for (const Case& c : cases) {
    TestDatabase db(c.lines, false);
    WindowFixture w(db);
    w.SetSetting("Data", "5");
    ui::MainWindow& f = w.Start();
    EXPECT_EQ(ReadBytes(db.idx()).size(), c.indexLength) << c.name;
    const QString text = QString::fromStdString("  Datei '" + db.idx() + "' ist fehlerhaft!  ");
    EXPECT_EQ(w.platform.log, FatalLog(text)) << c.name;
    ASSERT_EQ(w.platform.boxes.size(), 1u);
    EXPECT_EQ(w.platform.boxes[0].icon, ui::BoxIcon::Critical);
    EXPECT_FALSE(f.isVisible()) << c.name;
    EXPECT_EQ(w.Setting("Data"), "5") << c.name << ": no entry was shown, the stored one stays";
    EXPECT_EQ(w.Setting("WinTop"), "32") << c.name << ": the closing steps ran";
  }
}

TEST(StartUp, HeaderOnlyIndexOpensWithNoEntryToShow) {
  auto db = TestDatabase::WithEntries(2);
  WriteBytes(db.idx(), HeaderFor(db));
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  EXPECT_EQ(w.platform.log, std::vector<std::string>{"beep"}) << "entry 1 is refused";
  EXPECT_FALSE(w.platform.ended);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(NumberField(f)->text(), "");
  EXPECT_EQ(ScrollBar(f)->maximum(), 1);
  EXPECT_EQ(ReadBytes(db.idx()), HeaderFor(db)) << "a matching header keeps the index";
}

TEST(StartUp, AtMost32767EntriesOpen) {
  {
    auto db = TestDatabase::WithEntries(32767);
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    ASSERT_NO_FATAL_FAILURE(Activate(f)); // keys reach the active window
    EXPECT_FALSE(w.platform.ended);
    EXPECT_EQ(ScrollBar(f)->maximum(), 32767);
    QTest::keyClick(SearchField(f), Qt::Key_End, Qt::AltModifier);
    EXPECT_EQ(NumberField(f)->text(), "E32767");
  }
  // One more: an index of the right header and length, every slot naming entry 1.
  auto db = TestDatabase::WithEntries(1);
  const std::string built = ReadBytes(db.idx());
  const std::string slot = built.substr(10, 10);
  std::string index = HeaderFor(db);
  for (int k = 0; k < 32768; ++k) {
    index += slot;
  }
  WriteBytes(db.idx(), index);
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  EXPECT_EQ(w.platform.log, FatalLog("  Kann aktuellen Datensatz nicht setzen.  "));
  EXPECT_FALSE(f.isVisible());
}

TEST(StartUp, StoredEntryIsShownWhenTheDatabaseHasIt) {
  struct Case {
    const char* stored;
    int shown;
  };
  // One database for all cases: the window only reads it, and each case's settings live in
  // its own fixture.
  const auto db = TestDatabase::WithEntries(350);
  for (const Case c : {Case{"7", 7}, Case{"350", 350}, Case{"400", 1}, Case{"0", 1}, Case{"abc", 1}}) {
    WindowFixture w(db);
    w.SetSetting("Data", c.stored);
    ui::MainWindow& f = w.Start();
    EXPECT_EQ(ScrollBar(f)->value(), c.shown) << c.stored;
    EXPECT_EQ(NumberField(f)->text(), QString("E%1").arg(c.shown)) << c.stored;
    EXPECT_EQ(f.browser().current(), c.shown) << c.stored;
    EXPECT_TRUE(w.platform.log.empty()) << c.stored;
  }
}

// An index that does not describe the data file, in a folder the user may write, is built anew
// without a word: at the start when its slots show it, or when a read finds it out later.
TEST(StartUp, IndexThatDoesNotFitIsBuiltAnewSilently) {
  struct Case {
    const char* name;
    std::function<void(const TestDatabase&)> spoil;
    int shown;
  };
  const Case cases[] = {
      {"slot with a negative position",
       [](const TestDatabase& db) {
         WriteBytes(db.idx(), HeaderFor(db) + IndexSlot(-5, {10, 8, 8, 8, 8}));
       },
       1},
      // 60 entries: the start compares every second slot, entry 2 is found out by its read.
      {"entry 2's line 3 one byte short",
       [](const TestDatabase& db) { PatchIndex(db, 20 + 6, std::string(1, '\x0b')); }, 2},
  };
  for (const Case& c : cases) {
    auto db = TestDatabase::WithEntries(60);
    const std::string good = ReadBytes(db.idx());
    c.spoil(db);
    WindowFixture w(db);
    w.SetSetting("Data", std::to_string(c.shown));
    ui::MainWindow& f = w.Start();
    EXPECT_TRUE(w.platform.log.empty()) << c.name;
    EXPECT_FALSE(w.platform.ended) << c.name;
    EXPECT_EQ(NumberField(f)->text(), QString("E%1").arg(c.shown)) << c.name;
    EXPECT_EQ(f.FieldText(Field::Use), QString("Verwendung %1").arg(c.shown)) << c.name;
    EXPECT_EQ(ReadBytes(db.idx()), good) << c.name;
  }
}

TEST(StartUp, ErrorWhileShowingAnEntryEndsWithItsDescription) {
  struct Case {
    const char* name;
    std::function<void(const TestDatabase&)> spoil;
    const char* description;
  };
  const Case cases[] = {
      {"line 1 shorter than six characters",
       [](const TestDatabase& db) {
         WriteDataFile(db.dat(), PlainText({"E1", "Herkunft", "Verwendung", "Produkte", "Auswirkung"}));
         std::filesystem::remove(db.idx());
       },
       "  Ungültiger Prozeduraufruf oder ungültiges Argument  "},
  };
  for (const Case& c : cases) {
    auto db = TestDatabase::WithEntries(1);
    c.spoil(db);
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    const QString description = QString::fromUtf8(c.description).replace("{idx}", QString::fromStdString(db.idx()));
    EXPECT_EQ(w.platform.log, FatalLog(description)) << c.name;
    ASSERT_EQ(w.platform.boxes.size(), 1u) << c.name;
    EXPECT_EQ(w.platform.boxes[0].text, description) << c.name;
    EXPECT_EQ(w.platform.boxes[0].icon, ui::BoxIcon::Critical) << c.name;
    EXPECT_FALSE(f.isVisible()) << c.name;
    EXPECT_TRUE(w.Setting("Data").has_value()) << c.name << ": the window was closed";
  }
}

TEST(StartUp, AFolderThatTakesNoIndexHasItBuiltInTheUsersCache) {
  // A current index in a read-only folder is used as it is.
  {
    auto db = TestDatabase::WithEntries(3);
    std::filesystem::permissions(db.dir().path(), std::filesystem::perms(0555));
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    EXPECT_FALSE(w.platform.ended);
    EXPECT_EQ(NumberField(f)->text(), "E1");
    std::filesystem::permissions(db.dir().path(), std::filesystem::perms::owner_all);
  }
  // The index's folder takes no file, even for root: it is a regular file.
  TestDatabase db(SampleEntry(1), false);
  TempDir home;
  WriteBytes(home.File("install"), "");
  const std::string folder = home.File("cache/enummern");
  auto start = [&](const std::string& cacheFolder) {
    auto w = std::make_unique<WindowFixture>(db);
    w->env.database.index = home.File("install/KXB.idx");
    w->env.database.cacheFolder = cacheFolder;
    return w;
  };
  const std::string cache = folder + "/" + CacheIndexName(db.dat(), InputFile(db.dat()).Identity());
  for (const char* when : {"first start: built", "second start: used"}) {
    auto w = start(folder);
    ProgressSeen seen;
    WatchProgress(*w, seen);
    ui::MainWindow& f = w->Start();
    EXPECT_TRUE(w->platform.log.empty()) << when;
    EXPECT_EQ(NumberField(f)->text(), "E1") << when;
    EXPECT_EQ(seen.shown, when[0] == 'f') << when << ": the progress window only for a build";
    EXPECT_EQ(ReadBytes(cache).substr(0, 4), HeaderFor(db).substr(0, 4)) << when;
  }
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all)
      << "the cache folder is the user's alone";
  // A changed data file makes the copy stale: it is built anew.
  WriteDataFile(db.dat(), PlainText({"E1  Erster", "-", "-", "-", "-", "E2  Zweiter", "-", "-", "-", "-"}));
  {
    auto w = start(folder);
    ui::MainWindow& f = w->Start();
    EXPECT_TRUE(w->platform.log.empty());
    EXPECT_EQ(ScrollBar(f)->maximum(), 2);
  }
  // Where no cache folder can be made either, the index is made for this run alone.
  auto w = start(home.File("install/cache"));
  ui::MainWindow& f = w->Start();
  EXPECT_TRUE(w->platform.log.empty());
  EXPECT_EQ(ScrollBar(f)->maximum(), 2);
  EXPECT_FALSE(f.browser().paths().index.starts_with(home.path().string())) << f.browser().paths().index;
}
