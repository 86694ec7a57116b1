// The E-Nummern window. The terminal program "enummern" beside it starts it when it is given
// no arguments or only --ingredients-window, which opens the window "Zutatenliste prüfen"
// beside the main window; the look-ups with arguments never reach this program.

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
  QApplication app(argc, argv);
  // Read after Qt has taken its own options (-platform ...) out of the arguments.
  const QStringList args = QApplication::arguments();
  const bool labelWindow = args.size() == 2 && args[1] == QLatin1String("--ingredients-window");
  enummern::ui::UseClassicLook();
  enummern::ui::QtPlatform platform;
  enummern::ui::QtSettingsStore settings;
  enummern::ui::MainWindow window(platform, settings, enummern::ui::ProgramEnvironment());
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
  return app.exec();
}
