// The E-Nummern window. The terminal program "enummern" beside it starts it when it is given
// no arguments or only --ingredients-window, which opens the window "Zutatenliste prüfen"
// beside the main window; the look-ups with arguments never reach this program.

#include "program/display_check.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/platform.h"
#include "ui/qt_settings_store.h"
#include "ui/startup_environment.h"
#include "window_program/display_connection.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#if ENUMMERN_EXIT_AFTER_START
#include <cstdlib>
#endif

int main(int argc, char** argv) {
  // Asked before Qt is: without a display it would abort with the advice to reinstall. Qt's own
  // option -platform wins over the environment, as it does in Qt.
  enummern::DisplayEnvironment display = enummern::CurrentDisplayEnvironment();
  for (int k = 1; k + 1 < argc; ++k) {
    if (std::strcmp(argv[k], "-platform") == 0 || std::strcmp(argv[k], "--platform") == 0) {
      display.platform = argv[k + 1];
    }
  }
  if (const auto message = enummern::NoDisplayMessage(display)) {
    std::fputs(message->c_str(), stderr);
    return 1;
  }
  if (const auto message = enummern::UnreachableDisplayMessage(display)) {
    std::fputs(message->c_str(), stderr);
    return 1;
  }
  QApplication app(argc, argv);
  // Read after Qt has taken its own options (-platform ...) out of the arguments.
  const QStringList args = QApplication::arguments();
  const bool labelWindow = args.size() == 2 && args[1] == QLatin1String("--ingredients-window");
  enummern::ui::UseClassicLook();
  enummern::ui::QtPlatform platform;
  enummern::ui::QtSettingsStore settings;
  enummern::ui::StartupEnvironment environment;
  try {
    environment = enummern::ui::ProgramEnvironment();
  } catch (const std::exception& e) {
    // The program's own place (from /proc) is where the database lies; without it there is none.
    std::fprintf(stderr, "enummern: %s\n", e.what());
    return 1;
  }
  enummern::ui::MainWindow window(platform, settings, environment);
  window.Start();
  if (labelWindow && window.isVisible()) {
    window.OpenLabelWindow();
  }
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
  // Task bars and Alt+Tab show the program's icon, compiled into it. Loading Qt's SVG plugin
  // to draw it is no part of the first entry: it is set from the event loop, after the window
  // and its first entry are up; the window manager takes it then.
  QTimer::singleShot(0, &app, [] { QApplication::setWindowIcon(enummern::ui::ProgramIcon()); });
  return app.exec();
}
