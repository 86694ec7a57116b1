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

// The least opacity a window may have: below a fifth it can no longer be found on the screen,
// and since the value is written back as read, it would stay lost on every later start.
inline constexpr int kLeastVisibleAlpha = 51;

// alpha = 255 - t rounded to the nearest whole number, a half to the even neighbour;
// nothing when that falls outside kLeastVisibleAlpha..255 (t = 7 -> 248, 7.5 -> 248,
// 204 -> 51, 205 -> none, 256 -> none).
std::optional<int> AlphaFor(double t);

} // namespace enummern::effects
