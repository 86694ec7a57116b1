#include "db/app_error.h"
#include "db/database_opening.h"
#include "db/file_probe.h"
#include "db/index_builder.h"
#include "db/number_packing.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace enummern;
using namespace enummern::testing;

namespace {

struct Opening {
  OpenedDatabase result;
  int builds = 0;
  std::string error;
};

// A build that fails says why, as the build in the window or the terminal would.
Opening Open(const TestDatabase& db, bool buildWorks = true, const AppError& failure = AppError(ErrorKind::DiskFull)) {
  Opening o;
  try {
    o.result = OpenDatabase(db.dat(), db.idx(), [&] {
      ++o.builds;
      if (!buildWorks) {
        throw failure;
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

  // A build that fails gives its cause: with no index at all, the index cannot be opened; over
  // a stale index, which is never used for the wrong data; over a faulty one.
  struct Failed {
    const char* name;
    std::function<void(const TestDatabase&)> spoil;
    std::function<std::string(const TestDatabase&)> message;
  };
  const Failed failed[] = {
      {"no index", [](const TestDatabase& db) { std::filesystem::remove(db.idx()); },
       [](const TestDatabase& db) { return "Kann '" + db.idx() + "' nicht öffnen (Datenträger voll)!"; }},
      {"stale index", [](const TestDatabase& db) { WriteDataFile(db.dat(), PlainText(SampleEntry(7))); },
       [](const TestDatabase& db) {
         return "Datei '" + db.idx() + "' ist veraltet und kann nicht neu erstellt werden (Datenträger voll)!";
       }},
      {"odd index", [](const TestDatabase& db) { WriteBytes(db.idx(), ReadBytes(db.idx()) + "x"); },
       [](const TestDatabase& db) {
         return "Datei '" + db.idx() + "' ist fehlerhaft und kann nicht neu erstellt werden (Datenträger voll)!";
       }},
  };
  for (const Failed& f : failed) {
    auto db = TestDatabase::WithEntries(2);
    f.spoil(db);
    EXPECT_EQ(Open(db, false).error, f.message(db)) << f.name;
  }
  // Another build that holds the temporary file too long.
  auto busy = TestDatabase::WithEntries(2);
  WriteDataFile(busy.dat(), PlainText(SampleEntry(7)));
  EXPECT_EQ(Open(busy, false, AppError(ErrorKind::PermissionDenied, kLockedByOther)).error,
            "Datei '" + busy.idx() +
                "' ist veraltet und kann nicht neu erstellt werden (Datei von einem anderen Programm gesperrt)!");
}

// A data file that is there but may not be read is no missing one. Permission bits do not
// bind root, so a root run looks at it as the user nobody, in a child process of its own.
TEST(DatabaseOpening, UnreadableDataFileSaysSo) {
  auto db = TestDatabase::WithEntries(2);
  std::filesystem::permissions(db.dir().path(), std::filesystem::perms(0711));
  std::filesystem::permissions(db.dat(), std::filesystem::perms::none);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(2);
    }
    std::string message = "(kein Fehler)";
    try {
      const OpenedDatabase opened = OpenDatabase(db.dat(), db.idx(), [] {});
      message = opened.dataMissing ? "(nicht gefunden)" : message;
    } catch (const AppError& e) {
      message = e.what();
    }
    const bool written = ::write(pipe[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(pipe[1]);
  std::string message;
  char buffer[512];
  for (ssize_t got = 0; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
    message.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not drop root";
  EXPECT_EQ(message, "Keine Berechtigung, '" + db.dat() + "' zu lesen!");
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

TEST(DatabaseOpening, TheUsersCopyServesWhereTheFolderTakesNoIndex) {
  auto db = TestDatabase::WithEntries(3);
  const std::string fresh = ReadBytes(db.idx());
  WriteBytes(db.idx(), "ab"); // stale, and (as the build below acts) in a folder that takes no file
  TempDir cache;
  const std::string copy = cache.File("enummern/KXB.idx");
  int builds = 0;
  auto open = [&] {
    return OpenDatabase(
        db.dat(), db.idx(),
        [&] {
          ++builds;
          BuildIndexFile(db.dat(), cache.File("file/KXB.idx"), nullptr, copy); // the folder fails
        },
        copy);
  };
  WriteBytes(cache.File("file"), "");
  OpenedDatabase opened = open();
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(opened.index, copy);
  EXPECT_EQ(opened.count, 3);
  EXPECT_EQ(ReadBytes(copy), fresh);
  // While it belongs to the data file it is used without a build.
  opened = open();
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(opened.index, copy);
  // A current index beside the data file comes first.
  WriteBytes(db.idx(), fresh);
  opened = open();
  EXPECT_EQ(opened.index, db.idx());
  EXPECT_EQ(builds, 1);
}
