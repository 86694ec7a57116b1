#include "db/app_error.h"
#include "db/database_opening.h"
#include "db/entry_reader.h"
#include "db/file_probe.h"
#include "db/index_builder.h"
#include "db/number_packing.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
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
    o.result = OpenDatabase({db.dat(), db.idx()}, [&](const IndexBuild& plan) {
      ++o.builds;
      if (!buildWorks) {
        throw failure;
      }
      return BuildIndexFile(plan, nullptr);
    });
  } catch (const AppError& e) {
    o.error = e.what();
  }
  return o;
}

// Rewrites the data file of `entries` sample entries with the same length, entry k's line end
// after "Verwendung k" one byte later ("Verwendung kP", "rodukte k"): what an edit by hand does.
void MoveALineEnd(const std::string& dat, int entries, int k) {
  std::vector<std::string> lines;
  for (int n = 1; n <= entries; ++n) {
    std::vector<std::string> entry = SampleEntry(n);
    if (n == k) {
      entry[2] += "P";
      entry[3].erase(0, 1);
    }
    lines.insert(lines.end(), entry.begin(), entry.end());
  }
  WriteDataFile(dat, PlainText(lines));
}

// Runs `step` as the user nobody in a child process (permissions do not bind root) and returns
// what it returns, or the message of the AppError it raises.
std::string AsNobody(const std::function<std::string()>& step) {
  int pipe[2];
  if (::pipe(pipe) != 0) {
    return "(keine Pipe)";
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(2);
    }
    std::string message;
    try {
      message = step();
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
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not drop root";
  return message;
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
  // A build that names its own path and cause is told as it is.
  const std::string locked = "Kann '" + busy.idx() + "' nicht schreiben (Datei von einem anderen Programm gesperrt)!";
  EXPECT_EQ(Open(busy, false, AppError(ErrorKind::PermissionDenied, locked)).error, locked);
}

// A data file that is there but may not be read is no missing one. Permission bits do not
// bind root, so a root run looks at it as the user nobody, in a child process of its own.
TEST(DatabaseOpening, UnreadableDataFileSaysSo) {
  auto db = TestDatabase::WithEntries(2);
  std::filesystem::permissions(db.dir().path(), std::filesystem::perms(0711));
  std::filesystem::permissions(db.dat(), std::filesystem::perms::none);
  const std::string message = AsNobody([&] {
    const OpenedDatabase opened = OpenDatabase({db.dat(), db.idx()}, [](const IndexBuild&) { return std::string(); });
    return std::string(opened.dataMissing ? "(nicht gefunden)" : "(kein Fehler)");
  });
  EXPECT_EQ(message, "Keine Berechtigung, '" + db.dat() + "' zu lesen!");
}

TEST(DatabaseOpening, DataFileThatIsNoFileSaysWhatItIs) {
  auto db = TestDatabase::WithEntries(1);
  std::filesystem::remove(db.dat());
  std::filesystem::create_directory(db.dat());
  EXPECT_EQ(Open(db).error, "'" + db.dat() + "' ist ein Ordner, keine Datenbank!");
  std::filesystem::remove(db.dat());
  ASSERT_EQ(::mkfifo(db.dat().c_str(), 0644), 0);
  EXPECT_EQ(Open(db).error, "'" + db.dat() + "' ist keine gewöhnliche Datei!");
}

// An index of the same data length that no longer fits: the data file's lines moved. Written
// after the index, the data file is newer; with its time put back, the slots show it.
TEST(DatabaseOpening, SameLengthEditHasTheIndexBuiltAnew) {
  for (const bool timePutBack : {false, true}) {
    auto db = TestDatabase::WithEntries(3);
    const auto before = std::filesystem::last_write_time(db.dat());
    MoveALineEnd(db.dat(), 3, 2);
    if (timePutBack) {
      std::filesystem::last_write_time(db.dat(), before);
    }
    const Opening o = Open(db);
    ASSERT_EQ(o.error, "") << timePutBack;
    EXPECT_EQ(o.builds, 1) << timePutBack;
    EXPECT_EQ(ReadEntry(db.dat(), o.result.index, 2, o.result.dataFile)->use, "Verwendung 2P") << timePutBack;
  }
}

// Two slots swapped still place every line where the data file has it; only the owner tells
// that this index is not to be believed. Planted by another user in a folder everyone may
// write, it is built anew (E1 is E1 again).
TEST(DatabaseOpening, IndexPlantedByAnotherUserIsNotBelieved) {
  auto db = TestDatabase::WithEntries(2);
  const std::string good = ReadBytes(db.idx());
  std::filesystem::remove(db.idx());
  std::filesystem::permissions(db.dir().path(), std::filesystem::perms(01777));
  const std::string planted = good.substr(0, 10) + good.substr(20, 10) + good.substr(10, 10);
  ASSERT_EQ(AsNobody([&] {
              WriteBytes(db.idx(), planted);
              return std::string("ok");
            }),
            "ok");
  const Opening o = Open(db);
  EXPECT_EQ(o.builds, 1);
  EXPECT_EQ(ReadEntry(db.dat(), o.result.index, 1)->number, "E1");
  EXPECT_EQ(ReadBytes(o.result.index), good);
}

// A cache folder that is not the user's alone (made by another user, open to the group, or a
// link) is neither read nor written: the index is made in a folder of this run's own, which goes
// with the opening's result.
TEST(DatabaseOpening, ForeignCacheFolderGivesWayToAPrivateOne) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const std::string& folder, const TempDir& home)> make;
  };
  const Case cases[] = {
      {"another user's",
       [](const std::string& folder, const TempDir&) {
         fs::create_directory(folder);
         ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
       }},
      {"open to the group",
       [](const std::string& folder, const TempDir&) {
         fs::create_directory(folder);
         fs::permissions(folder, fs::perms(0770));
       }},
      {"a link to a folder",
       [](const std::string& folder, const TempDir& home) {
         fs::create_directory(home.File("elsewhere"));
         fs::permissions(home.File("elsewhere"), fs::perms(0700));
         fs::create_directory_symlink(home.File("elsewhere"), folder);
       }},
  };
  for (const Case& c : cases) {
    auto db = TestDatabase::WithEntries(2);
    TempDir home;
    WriteBytes(home.File("install"), "");
    const std::string folder = home.File("enummern");
    c.make(folder, home);
    // What lies there under the data file's name, slots swapped, is not taken either.
    const std::string name = CacheIndexName(db.dat(), InputFile(db.dat()).Identity());
    const std::string good = ReadBytes(db.idx());
    const std::string planted = good.substr(0, 10) + good.substr(20, 10) + good.substr(10, 10);
    WriteBytes(folder + "/" + name, planted);
    std::string index;
    {
      const OpenedDatabase opened = OpenDatabase({db.dat(), home.File("install/KXB.idx"), folder},
                                                 [](const IndexBuild& plan) { return BuildIndexFile(plan, nullptr); });
      index = opened.index;
      EXPECT_TRUE(opened.privateFolder) << c.name;
      EXPECT_FALSE(index.starts_with(home.path().string())) << c.name << ": " << index;
      EXPECT_EQ(ReadEntry(db.dat(), index, 1)->number, "E1") << c.name;
      EXPECT_EQ(fs::status(fs::path(index).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    EXPECT_FALSE(fs::exists(index)) << c.name << ": the run's own folder goes with it";
    EXPECT_EQ(ReadBytes(folder + "/" + name), planted) << c.name;
  }
}

// In a shared folder with the sticky bit, the old index may belong to someone else: this user
// cannot replace it, and the index goes to the user's cache instead of ending the program.
TEST(DatabaseOpening, StickyFolderWithAnothersIndexSendsTheBuildToTheCache) {
  auto db = TestDatabase::WithEntries(2);
  std::filesystem::permissions(db.dir().path(), std::filesystem::perms(01777));
  WriteBytes(db.idx(), "stale");
  TempDir home;
  ASSERT_EQ(::chown(home.path().c_str(), 65534, 65534), 0);
  const std::string answer = AsNobody([&] {
    const OpenedDatabase opened = OpenDatabase({db.dat(), db.idx(), home.File("enummern")},
                                               [](const IndexBuild& plan) { return BuildIndexFile(plan, nullptr); });
    return opened.index + " " + std::to_string(opened.count);
  });
  EXPECT_EQ(answer, home.File("enummern/" + CacheIndexName(db.dat(), InputFile(db.dat()).Identity())) + " 2");
  EXPECT_EQ(ReadBytes(db.idx()), "stale");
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

// The index beside the data file lies below a regular file here: no folder takes it, not even
// for root. The user's own copy in the cache folder carries the data file's path and state in its
// name; a changed data file gets a copy of its own, and the old one goes.
TEST(DatabaseOpening, TheUsersCopyServesWhereTheFolderTakesNoIndex) {
  auto db = TestDatabase::WithEntries(3);
  TempDir home;
  WriteBytes(home.File("install"), "");
  const DatabasePaths paths(db.dat(), home.File("install/KXB.idx"), home.File("cache/enummern"));
  int builds = 0;
  auto open = [&] {
    return OpenDatabase(paths, [&](const IndexBuild& plan) {
      ++builds;
      return BuildIndexFile(plan, nullptr);
    });
  };
  OpenedDatabase opened = open();
  EXPECT_EQ(builds, 1);
  const std::string copy = home.File("cache/enummern/" + CacheIndexName(db.dat(), InputFile(db.dat()).Identity()));
  EXPECT_EQ(opened.index, copy);
  EXPECT_EQ(opened.count, 3);
  EXPECT_EQ(ReadBytes(copy), ReadBytes(db.idx()));
  EXPECT_EQ(std::filesystem::status(home.File("cache/enummern")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  opened = open();
  EXPECT_EQ(builds, 1) << "while it belongs to the data file it is used as it is";
  EXPECT_EQ(opened.index, copy);

  // The same length, a line end moved: another state, another copy.
  MoveALineEnd(db.dat(), 3, 1);
  opened = open();
  EXPECT_EQ(builds, 2);
  EXPECT_NE(opened.index, copy);
  EXPECT_FALSE(std::filesystem::exists(copy)) << "the copy of the earlier state is gone";
  // Another data file (another install) never takes this one's copy.
  auto other = TestDatabase::WithEntries(3);
  EXPECT_NE(CacheIndexName(other.dat(), InputFile(other.dat()).Identity()),
            CacheIndexName(db.dat(), InputFile(db.dat()).Identity()));
}
