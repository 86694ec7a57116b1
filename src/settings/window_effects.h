#pragma once
// Whether the desktop can show the main window translucent, and the opacity a "Transparent"
// value gives.

#include <optional>
#include <string_view>

namespace enummern::effects {

// Translucent top-level windows exist on X11, which Qt serves through its "xcb" platform;
// Wayland gives a client no say over its window's opacity, and the offscreen and minimal
// platforms show nothing.
bool TranslucentWindows(std::string_view platformName);

// alpha = 255 - t rounded to the nearest whole number, a half to the even neighbour;
// nothing when that falls outside 0..255 (t = 7 -> 248, 7.5 -> 248, 255.5 -> 0, 256 -> none).
std::optional<int> AlphaFor(double t);

} // namespace enummern::effects
