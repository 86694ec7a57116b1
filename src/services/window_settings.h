#pragma once
// What the main window's load and unload handlers read and write: "Transparent", "Shadow",
// "WinTop", "WinLeft" and "Data" under the program's application and
// section names.

#include "services/identity.h"
#include "services/number_conversions.h"
#include "services/settings_store.h"

#include <optional>
#include <string>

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
// alpha outside 0..255 leaves the window opaque (the value is still written back as read).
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

// The window as the unload handler finds it after hiding it and setting the normal state.
struct ClosingWindow {
  bool stateNormal = true;     // the state reads normal
  bool positionApplied = true; // the load handler did move it to its stored place
  double topTwips = 0;
  double leftTwips = 0;
};
// Writes "WinTop" and "WinLeft" (pixels, number text) when the state reads normal and the
// position was applied, and "Data" always: the number text of the leading-number parse of
// the number text of aktnr.
void SaveClosingSettings(SettingsStore& store, const SettingsNames& names, const NumberLocale& locale,
                         const ClosingWindow& window, double twx, double twy, double aktnr);

} // namespace enummern
