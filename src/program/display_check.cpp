#include "program/display_check.h"

#include <cstdlib>
#include <string_view>

namespace enummern {

namespace {

bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}

} // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
  return {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM")};
}

std::optional<std::string> NoDisplayMessage(const DisplayEnvironment& env) {
  // QT_QPA_PLATFORM may list several platforms ("wayland;xcb") and give options after a colon.
  const std::string_view platform = Set(env.platform) ? env.platform : "";
  const std::string_view first = platform.substr(0, platform.find_first_of(":;"));
  bool shown = false;
  if (first.empty()) {
    shown = Set(env.x11) || Set(env.wayland);
  } else if (first == "xcb") {
    shown = Set(env.x11) || (platform.find("wayland") != std::string_view::npos && Set(env.wayland));
  } else if (first.starts_with("wayland")) {
    shown = Set(env.wayland) || (platform.find("xcb") != std::string_view::npos && Set(env.x11));
  } else {
    shown = true;
  }
  if (shown) {
    return std::nullopt;
  }
  return std::string("enummern: Kann kein Fenster öffnen: keine grafische Anzeige "
                     "(weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).\n"
                     "Wie das Programm im Terminal arbeitet, zeigt: enummern --help\n");
}

} // namespace enummern
