#pragma once
// What the start-up needs to know about the program and its surroundings, and where the real
// program takes it from.

#include "db/database_paths.h"
#include "program/identity.h"
#include "settings/number_conversions.h"

namespace enummern::ui {

struct StartupEnvironment {
  DatabasePaths database;
  bool translucentWindows = false; // decides whether the effect settings are read and applied
  NumberLocale numbers;            // the user's number format
  ProgramIdentity identity;
  std::string sourcesNotes; // the notes on the data's sources, for the About window; empty: none
};

// The environment of the real program: its database, the desktop's abilities, the user's
// number format, and the program's identity.
StartupEnvironment ProgramEnvironment();

} // namespace enummern::ui
