// The E-Nummern viewer. Without arguments it opens its window; with arguments it answers
// in the terminal and never touches the window system.

#include "app/command_line.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/platform.h"
#include "ui/qt_settings_store.h"
#include "ui/startup_environment.h"

#include <QApplication>
#if ENUMMERN_EXIT_AFTER_START
#include <QTimer>

#include <cstdlib>
#endif

int main(int argc, char** argv) {
  // Decided before QApplication exists: a look-up must work where no display is.
  if (argc > 1) {
    return enummern::app::RunTerminal(argc, argv);
  }
  QApplication app(argc, argv);
  enummern::ui::UseClassicLook();
  enummern::ui::QtPlatform platform;
  enummern::ui::QtSettingsStore settings;
  enummern::ui::MainWindow window(platform, settings, enummern::ui::ProgramEnvironment());
  window.Load();
#if ENUMMERN_EXIT_AFTER_START
  // Measuring builds only: once the first entry has been painted the run ends on the spot, so
  // the measure is the start and not the tear-down.
  if (qEnvironmentVariableIsSet("ENUMMERN_EXIT_AFTER_START")) {
    QTimer::singleShot(0, &app, [] {
      QApplication::processEvents();
      std::_Exit(0);
    });
  }
#endif
  return app.exec();
}
