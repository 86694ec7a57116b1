#pragma once
// What the main window's load and unload handlers read and write: "Transparent", "Shadow",
// "WinTop", "WinLeft" and "Data" under the program's application and
// section names.

#include "program/identity.h"
#include "settings/number_conversions.h"
#include "settings/settings_store.h"

#include <optional>
#include <string>
#include <vector>

namespace enummern {

struct SettingsNames {
  std::string app = Identity().vendor;
  std::string section = Identity().settingsSection;
};

// The effect keys, read and written back at load, only where layered windows exist.
struct EffectSettings {
  std::optional<int> alpha; // opacity 0..255 to apply; nothing: stay opaque
  bool shadow = false;
};
// Reads "Transparent" (default 7) and "Shadow" (default 1) by the leading-number parse and
// writes both back as number texts. t > 0 gives alpha = 255 - t rounded half to even; an
// alpha outside 0..255, or too faint to find the window by (below kLeastVisibleAlpha), leaves the
// window opaque (the value is still written back as read).
EffectSettings LoadEffectSettings(SettingsStore& store, const SettingsNames& names, const NumberLocale& locale);

// The stored position in twips and the restored entry number.
struct PlacementSettings {
  double topTwips = 0;
  double leftTwips = 0;
  double restoredEntry = 0;
};
// "WinTop" and "WinLeft" (default 32 pixels) by the locale conversion times the twips per pixel; a
// text that does not convert gives the default 32 for that value. "Data" (default 1) by the
// leading-number parse.
PlacementSettings LoadPlacementSettings(SettingsStore& store, const SettingsNames& names, const NumberLocale& locale,
                                        double twx, double twy);

// A rectangle in screen pixels.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where the frame's corner goes so that the user can reach the title bar: the stored corner
// while at least `grip` pixels of the title bar's width (the frame's top `titleHeight`
// pixels) lie on one of the screens; otherwise the nearest screen's corner that shows the
// whole title bar on it, as close to the stored one as that screen allows. Without screens
// the stored corner stands.
struct FramePoint {
  int left = 0;
  int top = 0;
};
FramePoint KeepTitleBarOnScreen(FramePoint stored, int frameWidth, int titleHeight,
                                const std::vector<ScreenRect>& screens, int grip = 48);

// A window's frame made to fit `room` (a screen's available area, frame included): no wider
// and no taller than the room, and moved the least distance that puts all of it inside.
ScreenRect FitIntoRoom(ScreenRect frame, const ScreenRect& room);

// A window beside the main one keeps its place and size from run to run: "<name>Left" and
// "<name>Top" (its frame's corner) and "<name>Width" and "<name>Height" (its inside), in
// pixels. Nothing when one of them is missing or no whole number, or the size is not
// positive: the window then opens where it would the first time.
std::optional<ScreenRect> LoadWindowFrame(SettingsStore& store, const SettingsNames& names, const std::string& name);
void SaveWindowFrame(SettingsStore& store, const SettingsNames& names, const std::string& name,
                     const ScreenRect& frame);

// The window as the unload handler finds it after hiding it and setting the normal state.
struct ClosingWindow {
  bool stateNormal = true;     // the state reads normal
  bool positionApplied = true; // the load handler did move it to its stored place
  double topTwips = 0;
  double leftTwips = 0;
};
// Writes "WinTop" and "WinLeft" (pixels, number text) when the state reads normal and the
// position was applied, and "Data" when an entry was shown (aktnr): the number text of the
// leading-number parse of the number text of aktnr.
void SaveClosingSettings(SettingsStore& store, const SettingsNames& names, const NumberLocale& locale,
                         const ClosingWindow& window, double twx, double twy, std::optional<double> aktnr);

} // namespace enummern
