#pragma once
// Whether a window can be opened at all, decided before the window system is asked: without a
// display Qt ends the program with an abort and the advice to reinstall it.

#include <optional>
#include <string>

namespace enummern {

// The environment's say: $DISPLAY, $WAYLAND_DISPLAY and $QT_QPA_PLATFORM (null when unset).
struct DisplayEnvironment {
  const char* x11 = nullptr;
  const char* wayland = nullptr;
  const char* platform = nullptr;
};
DisplayEnvironment CurrentDisplayEnvironment();

// Nothing when a window can be opened; otherwise the German message for standard error. A
// platform plugin that draws without a display (offscreen, a VNC server, the frame buffer) needs
// neither variable; X11 needs $DISPLAY, Wayland $WAYLAND_DISPLAY, and Qt's own choice either.
std::optional<std::string> NoDisplayMessage(const DisplayEnvironment& env);

} // namespace enummern
