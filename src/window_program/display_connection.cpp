#include "window_program/display_connection.h"

#include <string_view>
#include <xcb/xcb.h>

namespace enummern {
namespace {

bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}

// Whether Qt will draw through X and nothing else: asked for alone ("xcb", "xcb:options"), or
// chosen by Qt itself where only an X display is named.
bool XAlone(const DisplayEnvironment& env) {
  const std::string_view platform = Set(env.platform) ? env.platform : "";
  if (platform.empty()) {
    return Set(env.x11) && !Set(env.wayland);
  }
  return platform.find(';') == std::string_view::npos && platform.substr(0, platform.find(':')) == "xcb";
}

// The display's name as the message shows it: printable ASCII only, for it comes from outside.
std::string Shown(const char* display) {
  std::string shown;
  for (const char* p = display; p != nullptr && *p != '\0'; ++p) {
    shown += *p >= 0x20 && *p < 0x7F ? *p : '?';
  }
  return shown;
}

} // namespace

std::optional<std::string> UnreachableDisplayMessage(const DisplayEnvironment& env) {
  if (!XAlone(env) || !Set(env.x11)) {
    return std::nullopt;
  }
  xcb_connection_t* connection = xcb_connect(env.x11, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (reached) {
    return std::nullopt;
  }
  return "enummern: Kann kein Fenster öffnen: die grafische Anzeige DISPLAY='" + Shown(env.x11) +
         "' ist nicht erreichbar.\nWie das Programm im Terminal arbeitet, zeigt: enummern --help\n";
}

} // namespace enummern
