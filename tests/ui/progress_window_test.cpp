// The progress window: its size and texts, the percentage and the two rows of blocks as a
// real build reports them, and a close by the user, which ends the program.

#include "ui/progress_window.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

using namespace enummern;
namespace fs = std::filesystem;
using namespace enummern::testing;

namespace {

QString Bar(int blocks) {
  const QString row(blocks, QChar(0x2588));
  return row + QLatin1Char('\n') + row;
}

// A database of exactly `length` bytes: whole entries, the last line padded.
TestDatabase DatabaseOfLength(std::size_t length) {
  std::vector<std::string> lines;
  for (int k = 1; PlainText(lines).size() + 70 < length; ++k) {
    for (std::string& l : SampleEntry(k)) {
      lines.push_back(l);
    }
  }
  lines.back() += std::string(length - PlainText(lines).size(), 'x');
  return TestDatabase(lines, false);
}

struct Seen {
  QString percent;
  QString bar;
};

} // namespace

TEST(ProgressWindow, SizeStartTextAndReports) {
  auto db = TestDatabase::WithEntries(3);
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ui::ProgressWindow progress(f, w.platform, IndexBuild{db.dat(), {}, {db.idx()}});
  EXPECT_EQ(progress.size(), QSize(361, 79)) << "5415 x 1185 twips";
  // No caption: an empty title would make the window system show the program's name.
  EXPECT_FALSE(progress.windowTitle().isEmpty());
  EXPECT_TRUE(progress.windowTitle().trimmed().isEmpty());
  EXPECT_EQ(InfoLabel(progress)->text(), "Bitte warten, Index wird erstellt .....");
  EXPECT_EQ(PercentLabel(progress)->text(), "0%");
  EXPECT_EQ(ProgressBar(progress)->text(), "");
  const int right = ProgressBar(progress)->geometry().right();
  EXPECT_EQ(PercentLabel(progress)->geometry().right(), right) << "the percentage ends with the bar";

  const int pumps = w.platform.eventPumps;
  progress.ShowProgress(7, 4);
  EXPECT_EQ(PercentLabel(progress)->text(), " 7%");
  EXPECT_EQ(ProgressBar(progress)->text(), Bar(4));
  EXPECT_EQ(w.platform.eventPumps, pumps + 1) << "each report lets the window system in once";
  progress.ShowProgress(100, 53);
  EXPECT_EQ(PercentLabel(progress)->text(), " 100%");
  EXPECT_EQ(ProgressBar(progress)->text(), Bar(53));
  EXPECT_EQ(PercentLabel(progress)->geometry().right(), right);
  EXPECT_TRUE(w.platform.log.empty());
}

TEST(ProgressWindow, ShowsEveryPercentOfARealBuild) {
  auto db = DatabaseOfLength(200);
  ASSERT_EQ(ReadBytes(db.dat()).size(), 200u);
  WindowFixture w(db);
  std::vector<Seen> seen;
  w.platform.onPump = [&] {
    const ui::ProgressWindow* progress = w.form ? w.form->progressWindow() : nullptr;
    if (progress && progress->isVisible()) {
      const Seen now{PercentLabel(*progress)->text(), ProgressBar(*progress)->text()};
      if (seen.empty() || seen.back().percent != now.percent) {
        seen.push_back(now);
      }
    }
  };
  ui::MainWindow& f = w.Start();
  ASSERT_EQ(seen.size(), 101u) << "0% and then each whole percent once";
  EXPECT_EQ(seen[0].percent, "0%");
  EXPECT_EQ(seen[0].bar, "");
  EXPECT_EQ(seen[1].percent, " 1%");
  EXPECT_EQ(seen[1].bar, Bar(1));
  EXPECT_EQ(seen[50].percent, " 50%");
  EXPECT_EQ(seen[50].bar, Bar(26)) << "26.5 blocks round to the even 26";
  EXPECT_EQ(seen[100].percent, " 100%");
  EXPECT_EQ(seen[100].bar, Bar(53));
  EXPECT_EQ(NumberField(f)->text(), "E1");
  EXPECT_FALSE(w.platform.ended);
}

TEST(ProgressWindow, CloseByTheUserEndsTheProgramWithoutTheMainWindowsClosingStepsOrATemporaryFile) {
  auto db = DatabaseOfLength(200);
  WindowFixture w(db);
  bool tried = false;
  bool closed = true;
  bool stillShown = false;
  bool temporaryWhileBuilding = false;
  std::vector<std::string> logAtClose;
  std::optional<bool> temporaryAtEnd;
  std::vector<std::string> storedAtEnd;
  w.platform.onPump = [&] {
    ui::ProgressWindow* progress = w.form ? w.form->progressWindow() : nullptr;
    if (!tried && progress && PercentLabel(*progress)->text() == " 50%") {
      tried = true;
      temporaryWhileBuilding = fs::exists(db.idx() + ".tmp");
      closed = progress->close();
      stillShown = progress->isVisible();
      logAtClose = w.platform.log;
    }
  };
  // What the real program leaves behind when it ends at this point.
  w.platform.onEnd = [&] {
    if (temporaryAtEnd) {
      return; // the recording platform does not end the program: only the first end counts
    }
    temporaryAtEnd = fs::exists(db.idx() + ".tmp");
    for (const char* key : {"Data", "WinTop", "WinLeft"}) {
      if (w.Setting(key)) {
        storedAtEnd.push_back(key);
      }
    }
  };
  w.Start();
  ASSERT_TRUE(tried);
  EXPECT_FALSE(closed) << "the close is refused";
  EXPECT_TRUE(stillShown);
  EXPECT_EQ(logAtClose, (std::vector<std::string>{"beep"})) << "the build stops first";
  EXPECT_TRUE(w.platform.ended);
  EXPECT_EQ(w.platform.exitCode, 1);
  EXPECT_FALSE(temporaryWhileBuilding) << "the index is made in memory and written whole";
  EXPECT_EQ(temporaryAtEnd, false);
  EXPECT_FALSE(fs::exists(db.idx())) << "and never put in place";
  EXPECT_TRUE(storedAtEnd.empty()) << storedAtEnd.front();
}

// Another program writes the same index and holds its temporary file: the window says so at
// once, goes on taking events, and a close by the user ends the program, as during a build.
TEST(ProgressWindow, WaitForAnotherProgramIsSaidAtOnceAndCanBeClosed) {
  auto db = TestDatabase::WithEntries(3);
  fs::remove(db.idx());
  WriteBytes(db.idx() + ".tmp", "halb fertig");
  const int live = ::open((db.idx() + ".tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  WindowFixture w(db);
  QString said;
  int pumpsWhileWaiting = 0;
  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration untilSaid{};
  w.platform.onPump = [&] {
    ui::ProgressWindow* progress = w.form ? w.form->progressWindow() : nullptr;
    if (!progress || !InfoLabel(*progress)->text().startsWith("Warte")) {
      return;
    }
    if (pumpsWhileWaiting++ == 0) {
      said = InfoLabel(*progress)->text();
      untilSaid = std::chrono::steady_clock::now() - start;
    } else if (pumpsWhileWaiting == 5) {
      progress->close();
    }
  };
  w.Start();
  ::close(live);
  EXPECT_EQ(said, "Warte auf ein anderes Programm .....");
  EXPECT_LT(untilSaid, std::chrono::seconds(2)) << "said at once, not after the wait";
  EXPECT_GE(pumpsWhileWaiting, 5) << "events are taken while it waits";
  EXPECT_TRUE(w.platform.ended);
  EXPECT_EQ(w.platform.exitCode, 1);
  EXPECT_EQ(ReadBytes(db.idx() + ".tmp"), "halb fertig") << "the other program's file is left alone";
}
