#include "ui/startup_environment.h"

#include "program/program_paths.h"
#include "settings/window_effects.h"

#include <QGuiApplication>
#include <QLocale>

namespace enummern::ui {

StartupEnvironment ProgramEnvironment() {
  StartupEnvironment env;
  env.database = paths::ProgramDatabase();
  env.translucentWindows = effects::TranslucentWindows(QGuiApplication::platformName().toStdString());
  const QLocale locale;
  const QString decimal = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  env.numbers.decimalSeparator = decimal.size() == 1 && decimal[0].unicode() < 128 ? decimal[0].toLatin1() : '.';
  env.numbers.groupSeparator = group.size() == 1 && group[0].unicode() < 128 ? group[0].toLatin1() : ',';
  env.identity = Identity();
  env.sourcesNotes = paths::SourcesNotes();
  return env;
}

} // namespace enummern::ui
