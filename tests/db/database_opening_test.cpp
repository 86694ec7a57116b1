#include "db/app_error.h"
#include "db/database_opening.h"
#include "db/file_probe.h"
#include "db/index_builder.h"
#include "db/number_packing.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

using namespace enummern;
using namespace enummern::testing;

namespace {

struct Opening {
  OpenedDatabase result;
  int builds = 0;
  std::string error;
};

Opening Open(const TestDatabase& db, bool buildWorks = true) {
  Opening o;
  try {
    o.result = OpenDatabase(db.dat(), db.idx(), [&] {
      ++o.builds;
      if (!buildWorks) {
        throw AppError(ErrorKind::PermissionDenied);
      }
      BuildIndexFile(db.dat(), db.idx(), nullptr);
    });
  } catch (const AppError& e) {
    o.error = e.what();
  }
  return o;
}

} // namespace

TEST(FileLength, ProbeNeverFails) {
  TempDir dir;
  EXPECT_EQ(files::FileLength(dir.File("fehlt")), -1);
  EXPECT_EQ(files::FileLength(dir.path().string()), -1) << "a folder is no file";
  WriteBytes(dir.File("leer"), "");
  EXPECT_EQ(files::FileLength(dir.File("leer")), 0);
  WriteBytes(dir.File("drei"), "abc");
  EXPECT_EQ(files::FileLength(dir.File("drei")), 3);
}

TEST(DatabaseOpening, CurrentIndexIsUsedAsItIs) {
  auto db = TestDatabase::WithEntries(3);
  const Opening o = Open(db);
  EXPECT_EQ(o.builds, 0);
  EXPECT_EQ(o.result.count, 3);
  EXPECT_TRUE(o.error.empty());
}

TEST(DatabaseOpening, MissingShortStaleOrMisshapenIndexIsRebuiltOnce) {
  struct Case {
    const char* name;
    std::function<void(const TestDatabase&)> spoil;
  };
  const Case cases[] = {
      {"missing", [](const TestDatabase& db) { std::filesystem::remove(db.idx()); }},
      {"three bytes", [](const TestDatabase& db) { WriteBytes(db.idx(), "abc"); }},
      {"stale header", [](const TestDatabase& db) { PatchIndex(db, 0, packing::Int32Bytes(12)); }},
      {"odd length", [](const TestDatabase& db) { WriteBytes(db.idx(), ReadBytes(db.idx()) + "x"); }},
      {"even, not a multiple of ten", [](const TestDatabase& db) { WriteBytes(db.idx(), ReadBytes(db.idx()) + "xy"); }},
  };
  for (const Case& c : cases) {
    auto db = TestDatabase::WithEntries(3);
    c.spoil(db);
    const Opening o = Open(db);
    EXPECT_EQ(o.builds, 1) << c.name;
    EXPECT_EQ(o.result.count, 3) << c.name;
    EXPECT_TRUE(o.error.empty()) << c.name << ": " << o.error;
  }
}

TEST(DatabaseOpening, DataFileMissingOrEmptyIsReportedBeforeAnythingElse) {
  auto db = TestDatabase::WithEntries(1);
  WriteBytes(db.dat(), "");
  EXPECT_TRUE(Open(db).result.dataMissing);
  std::filesystem::remove(db.dat());
  EXPECT_TRUE(Open(db).result.dataMissing);
  EXPECT_EQ(MsgDataMissing("/a/b.dat"), "  Datenbank  ''/a/b.dat''  nicht gefunden!  ");
}

TEST(DatabaseOpening, FaultsThatARebuildCannotMend) {
  // No entry line: the fresh index has 11 bytes.
  TestDatabase empty({"nur Text"}, false);
  Opening o = Open(empty);
  EXPECT_EQ(o.error, "Datei '" + empty.idx() + "' ist fehlerhaft!");

  // An entry of four lines: 10*(k+1)-1 bytes.
  TestDatabase four({"E1    a", "h", "v", "p"}, false);
  EXPECT_EQ(Open(four).error, "Datei '" + four.idx() + "' ist fehlerhaft!");

  // A build that fails with no index at all: the index cannot be opened.
  auto db = TestDatabase::WithEntries(2);
  std::filesystem::remove(db.idx());
  o = Open(db, false);
  EXPECT_EQ(o.error, "Kann '" + db.idx() + "' nicht öffnen!");

  // A build that fails over a stale index: never use it for the wrong data.
  auto stale = TestDatabase::WithEntries(2);
  WriteDataFile(stale.dat(), PlainText(SampleEntry(7)));
  o = Open(stale, false);
  EXPECT_EQ(o.error, MsgIndexStale(stale.idx()));
}

TEST(DatabaseOpening, DataFileOfTwoGibibytesIsTooLargeByItsOwnName) {
  auto db = TestDatabase::WithEntries(2);
  // A sparse file: no disk space is used for the hole.
  std::filesystem::resize_file(db.dat(), std::uintmax_t{1} << 31);
  const Opening o = Open(db);
  EXPECT_EQ(o.error, "Datei '" + db.dat() + "' ist zu groß (höchstens 2147483647 Bytes)!");
  EXPECT_EQ(o.builds, 0);
}

TEST(DatabaseOpening, EntryCountLimits) {
  EXPECT_EQ(EntryCountFromIndexLength(3510, "i"), 350);
  EXPECT_EQ(EntryCountFromIndexLength(10, "i"), 0);
  EXPECT_EQ(EntryCountFromIndexLength(327680, "i"), 32767);
  struct Bad {
    std::int64_t length;
    const char* message;
  };
  for (const Bad& b : {Bad{3511, "Datei 'i' ist fehlerhaft!"}, Bad{3512, "Datei 'i' ist fehlerhaft!"},
                       Bad{0, "Datei 'i' ist fehlerhaft!"}, Bad{327690, "Kann aktuellen Datensatz nicht setzen."}}) {
    try {
      EntryCountFromIndexLength(b.length, "i");
      ADD_FAILURE() << b.length;
    } catch (const AppError& e) {
      EXPECT_STREQ(e.what(), b.message);
    }
  }
}
