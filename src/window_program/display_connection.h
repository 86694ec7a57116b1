#pragma once
// Whether the X server the environment names answers, asked before Qt is: Qt's xcb platform ends
// the program with an abort and the advice to reinstall it when it cannot connect.

#include "program/display_check.h"

#include <optional>
#include <string>

namespace enummern {

// Nothing when the window will not be drawn through X alone (another platform asked for, or
// Wayland there as well) or when the X server named by $DISPLAY takes a connection; otherwise the
// German message for standard error, naming the display.
std::optional<std::string> UnreachableDisplayMessage(const DisplayEnvironment& env);

} // namespace enummern
