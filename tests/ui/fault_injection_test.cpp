// Faults from outside the program: spoilt index files, a data file that changes under the
// running program, an index build that dies half way, unusable settings, and folders the
// program cannot write. Each ends in the program's own German message (or the program runs on
// with defaults); the settings are saved where the closing handler saves them; and the index
// is complete, old or absent, never half written.

#include "db/number_packing.h"
#include "support/synthetic_database.h"
#include "ui/progress_window.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace enummern;
using namespace enummern::testing;
namespace fs = std::filesystem;

namespace {

enum class Action { None, Next, Search };

void Act(ui::MainWindow& f, Action action) {
  if (action == Action::Next) {
    QTest::mouseClick(NextButton(f), Qt::LeftButton);
  } else if (action == Action::Search) {
    SearchField(f)->setText("Name 3");
    QTest::mouseClick(SearchButton(f), Qt::LeftButton);
  }
}

// What the next start would read: the settings file on disk, not what the store holds in memory.
std::optional<std::string> SavedSetting(const WindowFixture& w, const std::string& key) {
  ui::QtSettingsStore disk(QString::fromStdString(w.settingsDir.path().string()));
  return disk.Get("Ravemark", "KX E-Nummern", key);
}

// Whether the current user is kept out by permission bits (root is not).
bool PermissionsBind(const fs::path& path, int mode) {
  return ::access(path.c_str(), mode) != 0;
}

} // namespace

// A hand-made index with the right header and length but bad slots (pointing outside the data
// file, or where it has no line end) is not the data file's: it is built anew without a word,
// and showing, stepping and searching go on from the new one.
TEST(FaultInjection, BadSlotsHaveTheIndexBuiltAnew) {
  struct Case {
    const char* name;
    int slotNumber;
    bool fromEnd; // pos counts from the data file's length
    std::int32_t pos;
    std::array<std::uint8_t, 5> lengths;
    Action action;
    const char* shown;
  };
  const Case cases[] = {
      {"position beyond the data file", 1, true, 1, {10, 8, 8, 8, 8}, Action::None, "E1"},
      {"line lengths running past its end", 1, true, -20, {12, 200, 200, 200, 200}, Action::None, "E1"},
      {"negative position", 1, false, -5, {10, 8, 8, 8, 8}, Action::None, "E1"},
      {"entry 2 beyond the data, Weiter", 2, true, 100, {10, 8, 8, 8, 8}, Action::Next, "E2"},
      {"entry 2 negative, search", 2, false, -1, {10, 8, 8, 8, 8}, Action::Search, "E3"},
      {"entry 2 one byte off, Weiter", 2, false, 66, {12, 10, 12, 10, 12}, Action::Next, "E2"},
  };
  for (const Case& c : cases) {
    auto db = TestDatabase::WithEntries(3);
    const std::string fresh = ReadBytes(db.idx());
    const auto dataLength = static_cast<std::int32_t>(fs::file_size(db.dat()));
    PatchIndex(db, static_cast<std::size_t>(10 * c.slotNumber),
               IndexSlot(c.fromEnd ? dataLength + c.pos : c.pos, c.lengths));
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    Act(f, c.action);
    EXPECT_TRUE(w.platform.log.empty()) << c.name;
    EXPECT_TRUE(f.isVisible()) << c.name;
    EXPECT_EQ(NumberField(f)->text(), c.shown) << c.name;
    EXPECT_EQ(ReadBytes(db.idx()), fresh) << c.name;
  }
}

// An index cut short or lengthened is rebuilt once and then complete; one cut at a slot
// boundary is whole by its length and opens with fewer entries.
TEST(FaultInjection, CutOrLengthenedIndexIsRebuiltCompleteOrUsedWhole) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> spoil;
    bool rebuilt;
    int entries;
  };
  const Case cases[] = {
      {"cut inside a slot", [](const std::string& i) { return i.substr(0, i.size() - 3); }, true, 3},
      {"odd length", [](const std::string& i) { return i + "x"; }, true, 3},
      {"even length, not a multiple of ten", [](const std::string& i) { return i + "xyzw"; }, true, 3},
      {"cut at a slot boundary", [](const std::string& i) { return i.substr(0, i.size() - 10); }, false, 2},
  };
  for (const Case& c : cases) {
    auto db = TestDatabase::WithEntries(3);
    const std::string fresh = ReadBytes(db.idx());
    WriteBytes(db.idx(), c.spoil(fresh));
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    ASSERT_NO_FATAL_FAILURE(Activate(f)); // keys reach the active window
    EXPECT_TRUE(w.platform.log.empty()) << c.name;
    EXPECT_EQ(ScrollBar(f)->maximum(), c.entries) << c.name;
    EXPECT_EQ(ReadBytes(db.idx()) == fresh, c.rebuilt) << c.name;
    EXPECT_FALSE(fs::exists(db.idx() + ".tmp")) << c.name;
    QTest::keyClick(SearchField(f), Qt::Key_End, Qt::AltModifier);
    EXPECT_EQ(NumberField(f)->text(), QString("E%1").arg(c.entries)) << c.name;
    EXPECT_TRUE(w.platform.log.empty()) << c.name;
  }
}

// Stands for the message about the data file changed since the start, which names the file.
constexpr const char* kChanged = "changed";

// Another data file of the same length put in the place of the data file, as an update would.
void ReplaceData(const TestDatabase& db) {
  std::string plain;
  for (int k = 1; k <= 3; ++k) {
    auto entry = SampleEntry(k);
    entry[4] = "Ohne Folge " + std::to_string(k); // as long as "Auswirkung k"
    plain += PlainText(entry);
  }
  WriteDataFile(db.dat() + ".neu", plain);
  ASSERT_EQ(fs::file_size(db.dat() + ".neu"), fs::file_size(db.dat()));
  fs::rename(db.dat() + ".neu", db.dat());
}

// The data file (or the index) changes while the program runs: the next read fails with a
// clear description (a data file that is there but not the one opened says so, instead of
// showing texts cut from the wrong places), the settings are saved, and no file is created or
// rewritten.
TEST(FaultInjection, FilesChangingUnderTheRunningProgram) {
  struct Case {
    const char* name;
    std::function<void(const TestDatabase&)> change;
    Action action;
    const char* description;
    const char* savedEntry;
  };
  const Case cases[] = {
      {"data shrinks, Weiter", [](const TestDatabase& db) { fs::resize_file(db.dat(), 20); }, Action::Next, kChanged,
       "2"},
      {"data shrinks, search", [](const TestDatabase& db) { fs::resize_file(db.dat(), 20); }, Action::Search, kChanged,
       "1"},
      {"data replaced by a file of the same length, Weiter", ReplaceData, Action::Next, kChanged, "2"},
      {"data replaced by a file of the same length, search", ReplaceData, Action::Search, kChanged, "1"},
      {"data vanishes, Weiter", [](const TestDatabase& db) { fs::remove(db.dat()); }, Action::Next,
       "  Datei nicht gefunden  ", "2"},
      {"data vanishes, search", [](const TestDatabase& db) { fs::remove(db.dat()); }, Action::Search,
       "  Datei nicht gefunden  ", "1"},
      {"index vanishes, Weiter", [](const TestDatabase& db) { fs::remove(db.idx()); }, Action::Next,
       "  Datei nicht gefunden  ", "2"},
      {"index vanishes, search", [](const TestDatabase& db) { fs::remove(db.idx()); }, Action::Search,
       "  Datei nicht gefunden  ", "1"},
  };
  for (const Case& c : cases) {
    auto db = TestDatabase::WithEntries(3);
    const std::string index = ReadBytes(db.idx());
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    ASSERT_EQ(NumberField(f)->text(), "E1") << c.name;
    c.change(db);
    const bool dataKept = fs::exists(db.dat());
    const bool indexKept = fs::exists(db.idx());
    Act(f, c.action);
    const std::string description = std::string_view(c.description) == kChanged
                                        ? "  Datei '" + db.dat() + "' wurde seit dem Programmstart geändert!  "
                                        : c.description;
    EXPECT_EQ(w.platform.log, FatalLog(description)) << c.name;
    EXPECT_FALSE(f.isVisible()) << c.name;
    EXPECT_EQ(SavedSetting(w, "Data"), c.savedEntry) << c.name;
    EXPECT_EQ(fs::exists(db.dat()), dataKept) << c.name << ": the program never creates the data file";
    EXPECT_EQ(fs::exists(db.idx()), indexKept) << c.name << ": nor the index while it runs";
    if (indexKept) {
      EXPECT_EQ(ReadBytes(db.idx()), index) << c.name;
    }
  }
}

// Data that grows under the running program is another file than the one the index was made
// for: the next read says so. The next start finds the index stale and builds it afresh with
// the new entry.
TEST(FaultInjection, DataThatGrowsIsNamedAndIndexedAtTheNextStart) {
  auto db = TestDatabase::WithEntries(3);
  std::optional<std::string> saved;
  {
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    QTest::mouseClick(NextButton(f), Qt::LeftButton);
    std::string plain;
    for (int k = 1; k <= 4; ++k) {
      plain += PlainText(SampleEntry(k));
    }
    WriteDataFile(db.dat(), plain);
    QTest::mouseClick(NextButton(f), Qt::LeftButton);
    EXPECT_EQ(w.platform.log, FatalLog("  Datei '" + db.dat() + "' wurde seit dem Programmstart geändert!  "));
    EXPECT_FALSE(f.isVisible());
    saved = SavedSetting(w, "Data");
    EXPECT_EQ(saved, "3");
  }
  WindowFixture w(db);
  w.SetSetting("Data", saved.value_or(""));
  ui::MainWindow& f = w.Start();
  ASSERT_NO_FATAL_FAILURE(Activate(f)); // keys reach the active window
  EXPECT_TRUE(w.platform.log.empty());
  EXPECT_EQ(ScrollBar(f)->maximum(), 4);
  EXPECT_EQ(NumberField(f)->text(), "E3") << "the saved entry";
  QTest::keyClick(SearchField(f), Qt::Key_End, Qt::AltModifier);
  EXPECT_EQ(NumberField(f)->text(), "E4");
}

// A build in the window cut off after a few progress reports: the opening judges what is on
// disk.
TEST(FaultInjection, WindowBuildCutOffEndsWithTheOpeningsMessage) {
  for (const bool staleIndex : {false, true}) {
    auto db = TestDatabase::WithEntries(500);
    std::string old;
    if (staleIndex) {
      old = IndexHeader(12);
      WriteBytes(db.idx(), old);
    } else {
      fs::remove(db.idx());
    }
    WindowFixture w(db);
    int reports = 0;
    w.platform.onPump = [&] {
      if (w.form && w.form->progressWindow() && w.form->progressWindow()->isVisible() && ++reports > 3) {
        throw std::runtime_error("build cut off");
      }
    };
    ui::MainWindow& f = w.Start();
    // The build's failure is the cause the message gives.
    const std::string text =
        staleIndex ? "  Datei '" + db.idx() + "' ist veraltet und kann nicht neu erstellt werden (build cut off)!  "
                   : "  Kann '" + db.idx() + "' nicht öffnen (build cut off)!  ";
    EXPECT_EQ(w.platform.log, FatalLog(text)) << staleIndex;
    EXPECT_FALSE(f.isVisible());
    // Closed before any entry was shown: the stored entry keeps its value.
    EXPECT_FALSE(SavedSetting(w, "Data").has_value()) << staleIndex;
    EXPECT_EQ(fs::exists(db.idx()), staleIndex);
    if (staleIndex) {
      EXPECT_EQ(ReadBytes(db.idx()), old);
    }
    EXPECT_FALSE(fs::exists(db.idx() + ".tmp"));
  }
}

// A folder others can write: links planted at the index build's temporary name are removed,
// never written through, and the window starts on its fresh index.
TEST(FaultInjection, LinkPlantedAtTheTemporaryNameIsNotWrittenThrough) {
  for (const bool dangling : {false, true}) {
    auto db = TestDatabase::WithEntries(3);
    const std::string fresh = ReadBytes(db.idx());
    fs::remove(db.idx());
    TempDir elsewhere;
    const std::string victim = elsewhere.File("briefe.txt");
    WriteBytes(victim, "nicht anfassen");
    fs::create_symlink(dangling ? victim + ".neu" : victim, db.idx() + ".tmp");
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    EXPECT_TRUE(w.platform.log.empty()) << dangling;
    EXPECT_EQ(NumberField(f)->text(), "E1") << dangling;
    EXPECT_EQ(ReadBytes(victim), "nicht anfassen") << dangling;
    EXPECT_FALSE(fs::exists(fs::symlink_status(victim + ".neu"))) << dangling;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(db.idx()))) << dangling;
    EXPECT_EQ(ReadBytes(db.idx()), fresh) << dangling;
  }
}

// The program folder cannot take the index: its temporary file cannot be made. A folder in the
// temporary file's place stops even root; the permission bits stop everybody else.
TEST(FaultInjection, UnwritableProgramFolderNeedsACurrentIndex) {
  struct Case {
    bool stale;
    bool byPermissions;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    const std::string name =
        std::string(c.stale ? "stale" : "missing") + (c.byPermissions ? ", mode 0555" : ", .tmp folder");
    auto db = TestDatabase::WithEntries(3);
    std::string old;
    if (c.stale) {
      PatchIndex(db, 0, packing::Int32Bytes(12));
      old = ReadBytes(db.idx());
    } else {
      fs::remove(db.idx());
    }
    if (c.byPermissions) {
      fs::permissions(db.dir().path(), fs::perms(0555));
      if (!PermissionsBind(db.dir().path(), W_OK)) {
        fs::permissions(db.dir().path(), fs::perms::owner_all, fs::perm_options::add);
        std::printf("[   INFO   ] %s: skipped, the folder stays writable (running as root)\n", name.c_str());
        continue;
      }
    } else {
      fs::create_directory(db.idx() + ".tmp");
    }
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    // The build names the index it could not write, and why.
    const std::string cause = c.byPermissions ? "Zugriff verweigert" : "Fehler beim Zugriff auf Pfad/Datei";
    const std::string text = "  Kann '" + db.idx() + "' nicht schreiben (" + cause + ")!  ";
    EXPECT_EQ(w.platform.log, FatalLog(text)) << name;
    EXPECT_FALSE(f.isVisible()) << name;
    EXPECT_FALSE(SavedSetting(w, "Data").has_value()) << name << ": closed before any entry was shown";
    EXPECT_EQ(fs::exists(db.idx()), c.stale) << name;
    if (c.stale) {
      EXPECT_EQ(ReadBytes(db.idx()), old) << name;
    }
    fs::permissions(db.dir().path(), fs::perms::owner_all, fs::perm_options::add);
  }
}

namespace {

std::string SettingsFile(const WindowFixture& w) {
  return (w.settingsDir.path() / "Ravemark.ini").string();
}

// The window started on defaults and nothing went wrong.
void ExpectDefaults(WindowFixture& w, ui::MainWindow& f, const std::string& name) {
  EXPECT_TRUE(w.platform.log.empty()) << name;
  EXPECT_FALSE(w.platform.ended) << name;
  EXPECT_EQ(NumberField(f)->text(), "E1") << name;
  EXPECT_EQ(f.pos(), QPoint(32, 32)) << name;
}

} // namespace

// Settings that are garbage, or hold values no window can use, give the defaults; the closing
// handler still saves the entry over them.
TEST(FaultInjection, GarbageSettingsGiveTheDefaults) {
  std::mt19937 rng(7);
  std::string noise(4096, '\0');
  for (char& c : noise) {
    c = static_cast<char>(rng());
  }
  struct Case {
    const char* name;
    std::string ini;
  };
  const Case cases[] = {
      {"random bytes", noise},
      {"odd values", "[KX%20E-Nummern]\nTransparent=1e999\nShadow=@ByteArray(\\0\\x1)\nWinTop=1e308\n"
                     "WinLeft=-3000000000\nData=-7\n"},
      {"lists and variants", "[KX%20E-Nummern]\nTransparent=-1, 2\nShadow=\"\nWinTop=@Variant(\\0\\0\\0\\x7f)\n"
                             "WinLeft=1,,5\nData=1e999\n"},
      {"no section, broken lines", "Data=9\n[\n=\n\\\n[KX E-Nummern\nWinTop\n"},
  };
  for (const Case& c : cases) {
    auto db = TestDatabase::WithEntries(3);
    WindowFixture w(db);
    WriteBytes(SettingsFile(w), c.ini);
    ui::MainWindow& f = w.Start();
    ExpectDefaults(w, f, c.name);
    QTest::mouseClick(NextButton(f), Qt::LeftButton);
    f.close();
    EXPECT_TRUE(w.platform.log.empty()) << c.name;
    EXPECT_EQ(SavedSetting(w, "Data"), "2") << c.name;
  }
}

// Settings that cannot be read or written: the program runs on its defaults and its closing
// handler writes in vain. A folder where a file belongs stops even root.
TEST(FaultInjection, UnreadableOrUnwritableSettingsGiveTheDefaults) {
  struct Case {
    const char* name;
    std::function<bool(WindowFixture&)> spoil; // false: cannot be set up for this user
  };
  const Case cases[] = {
      {"settings file mode 000",
       [](WindowFixture& w) {
         WriteBytes(SettingsFile(w), "[KX%20E-Nummern]\nData=3\nWinTop=200\n");
         fs::permissions(SettingsFile(w), fs::perms::none);
         return PermissionsBind(SettingsFile(w), R_OK);
       }},
      {"settings folder mode 0555",
       [](WindowFixture& w) {
         fs::permissions(w.settingsDir.path(), fs::perms(0555));
         return PermissionsBind(w.settingsDir.path(), W_OK);
       }},
      {"a folder in the settings file's place",
       [](WindowFixture& w) {
         fs::create_directory(SettingsFile(w));
         return true;
       }},
      {"a file in the settings folder's place",
       [](WindowFixture& w) {
         fs::remove_all(w.settingsDir.path());
         WriteBytes(w.settingsDir.path().string(), "");
         return true;
       }},
  };
  for (const Case& c : cases) {
    auto db = TestDatabase::WithEntries(3);
    WindowFixture w(db);
    if (!c.spoil(w)) {
      std::printf("[   INFO   ] %s: skipped, the permission bits do not bind (running as root)\n", c.name);
      continue;
    }
    ui::MainWindow& f = w.Start();
    ExpectDefaults(w, f, c.name);
    QTest::mouseClick(NextButton(f), Qt::LeftButton);
    EXPECT_EQ(NumberField(f)->text(), "E2") << c.name;
    f.close();
    EXPECT_TRUE(w.platform.log.empty()) << c.name;
    fs::permissions(w.settingsDir.path(), fs::perms::owner_all, fs::perm_options::add);
  }
}

// ---- the real program, killed while it builds the index ------------------------------------

namespace {

// The programs' own copies in `folder`: they find their data next to themselves, and the
// program the user calls finds the window program there.
std::string InstallProgram(const fs::path& folder) {
  const fs::path program = folder / "enummern";
  fs::copy_file(ENUMMERN_PROGRAM, program);
  fs::copy_file(ENUMMERN_WINDOW_PROGRAM, folder / "enummern-window");
  return program.string();
}

pid_t Start(const std::string& program, const fs::path& configHome) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (!v.starts_with("QT_QPA_PLATFORM=") && !v.starts_with("XDG_CONFIG_HOME=")) {
      env.emplace_back(v);
    }
  }
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("XDG_CONFIG_HOME=" + configHome.string());
  std::vector<char*> envp;
  for (auto& e : env) {
    envp.push_back(e.data());
  }
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
    return -1;
  }
  return pid;
}

// Kills the process and collects it.
void Kill(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

std::string ShowEntry(const std::string& dat, const std::string& idx, int n) {
  const std::string command =
      std::string(ENUMMERN_DATA_TOOL) + " show '" + dat + "' '" + idx + "' " + std::to_string(n);
  return RunCommand(command).out;
}

} // namespace

TEST(FaultInjection, ProgramKilledWhileBuildingLeavesNoIndexAndTheNextStartBuildsIt) {
  TempDir dir;
  const std::string program = InstallProgram(dir.path());
  const std::string dat = dir.File("enummern.dat");
  const std::string idx = dir.File("enummern.idx");
  const fs::path config = dir.path() / "config";
  // The benchmarks' database, the largest there may be with every line near its limit: the
  // build takes a while.
  WriteSyntheticDataFile(dat, BenchmarkOptions());

  // Told the moment the first block of the index is written aside, the test kills the program
  // in mid-build.
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_MODIFY), 0);
  const pid_t first = Start(program, config);
  ASSERT_GT(first, 0);
  bool caught = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!caught && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) {
      continue;
    }
    alignas(inotify_event) char buffer[4096];
    const ssize_t got = ::read(watch, buffer, sizeof buffer);
    for (ssize_t off = 0; off < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + off);
      // The first write of index bytes (opening the file empties it, which counts as one too).
      if (!caught && event->len > 0 && std::string_view(event->name) == "enummern.idx.tmp") {
        std::error_code ec;
        caught = fs::file_size(idx + ".tmp", ec) > 0 && !ec;
      }
      off += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  Kill(first);
  ASSERT_TRUE(caught) << "the program never wrote an index";
  const std::string expected = FreshIndex(dat, dir);
  if (fs::exists(idx)) {
    // Too fast to catch: the build was done before the kill. Then the index must be whole.
    std::printf("[   INFO   ] the build finished before the kill landed\n");
    EXPECT_EQ(ReadBytes(idx), expected);
  } else {
    std::printf("[   INFO   ] killed in mid-build: no index, %lld bytes of it written aside\n",
                fs::exists(idx + ".tmp") ? static_cast<long long>(fs::file_size(idx + ".tmp")) : -1LL);
  }

  // The next start builds the index again (left over: at most a temporary file, which it
  // overwrites) and shows entry 1.
  const pid_t second = Start(program, config);
  ASSERT_GT(second, 0);
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!(fs::exists(idx) && !fs::exists(idx + ".tmp")) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Kill(second);
  ASSERT_TRUE(fs::exists(idx)) << "the second start built no index";
  EXPECT_EQ(ReadBytes(idx), expected);
  for (const int n : {1, 16384, 32767}) {
    const std::string shown = ShowEntry(dat, idx, n);
    const std::string nr = "E" + std::to_string(n);
    EXPECT_EQ(shown.rfind("{\"Nummer\": \"" + nr + "\", \"Bezeichnung\": \"SYN" + std::to_string(n) + "X", 0), 0u)
        << shown;
  }
}
