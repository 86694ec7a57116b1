#pragma once

#include "ui/main_window.h"

namespace enummern::ui {

// The environment of the real program: its database, the desktop's abilities, the user's
// number format, and the program's identity.
StartupEnvironment ProgramEnvironment();

} // namespace enummern::ui
