#pragma once
// A main window on a test database, with a recording platform and a settings store in a
// temporary folder.

#include "recording_platform.h"
#include "support/database_fixture.h"
#include "ui/main_window.h"
#include "ui/qt_settings_store.h"

#include <QString>

#include <memory>

namespace enummern::testing {

struct WindowFixture {
  // The database must be named KXB.dat / KXB.idx in its folder (TestDatabase does that).
  explicit WindowFixture(const TestDatabase& db) : WindowFixture(db.base()) {}
  explicit WindowFixture(const std::string& appBase) : store(QString::fromStdString(settingsDir.path().string())) {
    env.database = DatabasePaths::FromBase(appBase);
    env.translucentWindows = true;
    env.numbers = GermanNumbers();
    env.identity = Identity();
    env.identity.copyright = "Copyright Test";
    env.identity.mail = "info@ravemark.example";
    env.identity.page = "https://ravemark.example/";
  }

  ui::MainWindow& Start() {
    form = std::make_unique<ui::MainWindow>(platform, store, env);
    form->Start();
    return *form;
  }

  std::optional<std::string> Setting(const std::string& key) { return store.Get("Ravemark", "KX E-Nummern", key); }
  void SetSetting(const std::string& key, const std::string& value) {
    store.Set("Ravemark", "KX E-Nummern", key, value);
  }

  TempDir settingsDir;
  RecordingPlatform platform;
  ui::QtSettingsStore store;
  ui::StartupEnvironment env;
  std::unique_ptr<ui::MainWindow> form;
};

} // namespace enummern::testing
