// The settings the main window reads at start and writes at close, through the INI store in
// a temporary folder: the effect keys, the window's place in pixels, and when a place is
// (not) saved.

#include "db/app_error.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace enummern;
using namespace enummern::testing;
namespace fs = std::filesystem;

namespace {

const TestDatabase& Database() {
  static const TestDatabase db = TestDatabase::WithEntries(20);
  return db;
}

// Passes everything on, except that writing one key fails.
class FailingStore : public SettingsStore {
public:
  FailingStore(SettingsStore& inner, std::string failingKey) : inner_(inner), failingKey_(std::move(failingKey)) {}
  std::optional<std::string> Get(const std::string& app, const std::string& section, const std::string& key) override {
    return inner_.Get(app, section, key);
  }
  void Set(const std::string& app, const std::string& section, const std::string& key,
           const std::string& value) override {
    if (key == failingKey_) {
      throw AppError(ErrorKind::PermissionDenied);
    }
    inner_.Set(app, section, key, value);
  }

private:
  SettingsStore& inner_;
  std::string failingKey_;
};

std::string SettingsFile(const WindowFixture& w) {
  return (w.settingsDir.path() / "Ravemark.ini").string();
}

// What the file on disk holds, not what the running store keeps in memory.
std::optional<std::string> Saved(const WindowFixture& w, const std::string& key) {
  ui::QtSettingsStore disk(QString::fromStdString(w.settingsDir.path().string()));
  return disk.Get("Ravemark", "KX E-Nummern", key);
}

} // namespace

TEST(SettingsWindow, FirstStartWritesTheEffectDefaultsAndPlacesTheWindow) {
  WindowFixture w(Database());
  ui::MainWindow& f = w.Start();
  EXPECT_EQ(w.Setting("Transparent"), "7");
  EXPECT_EQ(w.Setting("Shadow"), "1");
  EXPECT_EQ(f.pos(), QPoint(32, 32));
  EXPECT_DOUBLE_EQ(f.windowOpacity(), 248 / 255.0);
  for (const char* key : {"WinTop", "WinLeft", "Data"}) {
    EXPECT_FALSE(w.Setting(key).has_value()) << key << " is written only at close";
  }
}

TEST(SettingsWindow, WithoutLayeredWindowsTheEffectKeysAreLeftAlone) {
  WindowFixture w(Database());
  w.env.translucentWindows = false;
  ui::MainWindow& f = w.Start();
  EXPECT_FALSE(w.Setting("Transparent").has_value());
  EXPECT_FALSE(w.Setting("Shadow").has_value());
  EXPECT_DOUBLE_EQ(f.windowOpacity(), 1.0);
  EXPECT_EQ(f.pos(), QPoint(32, 32));
}

TEST(SettingsWindow, EffectValuesAreWrittenBackAsReadAndOnlyValidOnesApply) {
  struct Case {
    const char* key;
    const char* stored;
    double opacity;
    const char* writtenBack;
  };
  const Case cases[] = {
      {"Transparent", "0", 1.0, "0"},
      {"Transparent", "-3", 1.0, "-3"},
      {"Transparent", "7.5", 248 / 255.0, "7,5"},
      {"Transparent", "250", 1.0, "250"}, // would be invisible: opaque instead
      {"Transparent", "300", 1.0, "300"},
      {"Transparent", "20abc", 235 / 255.0, "20"},
      {"Shadow", "2", 248 / 255.0, "2"},
      {"Shadow", "0", 248 / 255.0, "0"},
  };
  for (const Case& c : cases) {
    WindowFixture w(Database());
    w.SetSetting(c.key, c.stored);
    ui::MainWindow& f = w.Start();
    EXPECT_DOUBLE_EQ(f.windowOpacity(), c.opacity) << c.key << " " << c.stored;
    EXPECT_EQ(w.Setting(c.key), c.writtenBack) << c.key << " " << c.stored;
    EXPECT_FALSE(w.platform.ended) << c.stored;
    EXPECT_TRUE(w.platform.log.empty()) << c.stored;
    EXPECT_TRUE(f.isVisible());
  }
}

TEST(SettingsWindow, StoredPlaceInPixelsOrTheDefaultForAnUnreadableTextWithTheTitleBarOnScreen) {
  struct Case {
    const char* top;
    const char* left;
    QPoint pos;
  };
  const Case cases[] = {
      {"abc", "40", QPoint(40, 32)},    {"", "", QPoint(32, 32)}, {"20", "40", QPoint(40, 20)},
      {"100", "-50", QPoint(-50, 100)}, // partly off the left edge: the title bar can still be taken
      {"-100", "-50", QPoint(0, 0)},    // the title bar above the screen: moved back onto it
  };
  for (const Case& c : cases) {
    WindowFixture w(Database());
    w.SetSetting("WinTop", c.top);
    w.SetSetting("WinLeft", c.left);
    ui::MainWindow& f = w.Start();
    EXPECT_EQ(f.pos(), c.pos) << "'" << c.top << "' '" << c.left << "'";
    EXPECT_FALSE(w.platform.ended);
    EXPECT_TRUE(w.platform.log.empty());
    f.close();
    EXPECT_EQ(w.Setting("WinTop"), std::to_string(c.pos.y())) << c.top;
    EXPECT_EQ(w.Setting("WinLeft"), std::to_string(c.pos.x())) << c.left;
  }
}

TEST(SettingsWindow, ClosingSavesThePlaceInPixels) {
  WindowFixture w(Database());
  ui::MainWindow& f = w.Start();
  EXPECT_DOUBLE_EQ(f.twips().x, 15);
  EXPECT_DOUBLE_EQ(f.twips().y, 15);
  QTest::mouseClick(NextButton(f), Qt::LeftButton);
  f.move(64, 32); // top 480, left 960 twips
  QTest::mouseClick(ExitButton(f), Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(w.Setting("WinTop"), "32");
  EXPECT_EQ(w.Setting("WinLeft"), "64");
  EXPECT_EQ(w.Setting("Data"), "2");
  EXPECT_FALSE(w.platform.ended);
}

TEST(SettingsWindow, ClosingWhileMinimisedSavesTheNormalPlace) {
  WindowFixture w(Database());
  ui::MainWindow& f = w.Start();
  f.move(120, 60);
  f.showMinimized();
  ASSERT_TRUE(f.isMinimized());
  f.close();
  EXPECT_EQ(w.Setting("WinTop"), "60");
  EXPECT_EQ(w.Setting("WinLeft"), "120");
  EXPECT_EQ(w.Setting("Data"), "1");
}

TEST(SettingsWindow, FatalErrorBeforeThePlaceWasAppliedSavesNoPlace) {
  // Writing "Transparent" back fails: the start-up ends before the window was moved.
  WindowFixture w(Database());
  FailingStore store(w.store, "Transparent");
  ui::MainWindow f(w.platform, store, w.env);
  f.Start();
  EXPECT_EQ(w.platform.log, FatalLog("  Zugriff verweigert  "));
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(w.Setting("WinTop").has_value());
  EXPECT_FALSE(w.Setting("WinLeft").has_value());
  EXPECT_FALSE(w.Setting("Data").has_value()) << "no entry was shown: the stored one stays";
}

TEST(SettingsWindow, EffectValuesWrittenBackAreOnDiskWhenTheStartEndsAndAnUnchangedFileIsNotRewritten) {
  {
    WindowFixture w(Database());
    w.Start();
    ASSERT_FALSE(w.platform.ended);
    EXPECT_EQ(Saved(w, "Transparent"), "7");
    EXPECT_EQ(Saved(w, "Shadow"), "1");
  }
  // A start that reads the values as it writes them back leaves the file as it is.
  WindowFixture w(Database());
  const std::string file = SettingsFile(w);
  WriteBytes(file, "[KX%20E-Nummern]\nTransparent=7\nShadow=1\n");
  const auto old = fs::last_write_time(file) - std::chrono::hours(1);
  fs::last_write_time(file, old);
  w.Start();
  EXPECT_EQ(fs::last_write_time(file), old);
  EXPECT_EQ(Saved(w, "Transparent"), "7");
}

TEST(SettingsWindow, HandTypedValueWithACommaIsReadAsTyped) {
  struct Case {
    const char* line;
    int entry;
    QPoint pos;
  };
  const Case cases[] = {
      {"Data=3,7", 3, QPoint(32, 32)},    // the leading number
      {"Data=4, 9", 4, QPoint(32, 32)},   // blanks after the comma
      {"WinTop=40,4", 1, QPoint(32, 40)}, // a German fraction, rounded to the pixel
  };
  for (const Case& c : cases) {
    WindowFixture w(Database());
    WriteBytes(SettingsFile(w), std::string("[KX%20E-Nummern]\n") + c.line + "\n");
    ui::MainWindow& f = w.Start();
    EXPECT_EQ(f.browser().current(), c.entry) << c.line;
    EXPECT_EQ(f.pos(), c.pos) << c.line;
    EXPECT_TRUE(w.platform.log.empty()) << c.line;
  }
}
