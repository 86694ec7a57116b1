#include "services/window_settings.h"

#include "services/window_effects.h"

#include <cmath>
#include <limits>

namespace enummern {

namespace {
constexpr int kDefaultTransparent = 7;
constexpr int kDefaultShadow = 1;
constexpr int kDefaultPositionPixels = 32;
constexpr int kDefaultEntry = 1;
} // namespace

EffectSettings LoadEffectSettings(SettingsStore& store, const SettingsNames& names, const NumberLocale& locale) {
  EffectSettings effects;

  const double t = LeadingNumber(GetSetting(store, names.app, names.section, "Transparent", kDefaultTransparent));
  store.Set(names.app, names.section, "Transparent", NumberText(t, locale));
  if (t > 0) {
    // A value that gives no valid opacity leaves the window opaque. It must not stop the start:
    // the value is written back as read, so a failure here would repeat on every later start.
    effects.alpha = effects::AlphaFor(t);
  }

  const double s = LeadingNumber(GetSetting(store, names.app, names.section, "Shadow", kDefaultShadow));
  store.Set(names.app, names.section, "Shadow", NumberText(s, locale));
  effects.shadow = s == 1;
  return effects;
}

PlacementSettings LoadPlacementSettings(SettingsStore& store, const SettingsNames& names, const NumberLocale& locale,
                                        double twx, double twy) {
  // A position text that does not convert (edited by hand, or written under another locale)
  // falls back to the default instead of making the window unusable; so does a number no
  // window position can hold ("1e308" would be infinite in twips).
  auto pixels = [&](const char* key) -> double {
    const std::string text = GetSetting(store, names.app, names.section, key, kDefaultPositionPixels);
    const std::optional<double> value = LocaleNumber(text, locale);
    if (!value || std::fabs(*value) > std::numeric_limits<int>::max()) {
      return kDefaultPositionPixels;
    }
    return *value;
  };

  PlacementSettings placement;
  placement.topTwips = pixels("WinTop") * twy;
  placement.leftTwips = pixels("WinLeft") * twx;
  placement.restoredEntry = LeadingNumber(GetSetting(store, names.app, names.section, "Data", kDefaultEntry));
  return placement;
}

void SaveClosingSettings(SettingsStore& store, const SettingsNames& names, const NumberLocale& locale,
                         const ClosingWindow& window, double twx, double twy, double aktnr) {
  // A window that was never moved to its stored place would store wherever the system put it.
  if (window.stateNormal && window.positionApplied) {
    store.Set(names.app, names.section, "WinTop", NumberText(window.topTwips / twy, locale));
    store.Set(names.app, names.section, "WinLeft", NumberText(window.leftTwips / twx, locale));
  }
  // The entry number goes through the locale text and back through the leading-number parse, as
  // it always has: under a German locale a fractional number loses its fraction here.
  store.Set(names.app, names.section, "Data", NumberText(LeadingNumber(NumberText(aktnr, locale)), locale));
}

} // namespace enummern
