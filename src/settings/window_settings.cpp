#include "settings/window_settings.h"

#include "settings/window_effects.h"

#include <algorithm>
#include <charconv>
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

namespace {

// How far apart two rectangles are: 0 when they overlap, else the squared gap.
long long Distance(const ScreenRect& a, const ScreenRect& b) {
  auto gap = [](int lowA, int highA, int lowB, int highB) -> long long {
    if (highA <= lowB) {
      return lowB - highA;
    }
    if (highB <= lowA) {
      return lowA - highB;
    }
    return 0;
  };
  const long long dx = gap(a.left, a.left + a.width, b.left, b.left + b.width);
  const long long dy = gap(a.top, a.top + a.height, b.top, b.top + b.height);
  return dx * dx + dy * dy;
}

// The visible width of the title bar on one screen.
int VisibleWidth(const ScreenRect& title, const ScreenRect& screen) {
  const int top = std::max(title.top, screen.top);
  const int bottom = std::min(title.top + title.height, screen.top + screen.height);
  const int left = std::max(title.left, screen.left);
  const int right = std::min(title.left + title.width, screen.left + screen.width);
  return bottom > top && right > left ? right - left : 0;
}

} // namespace

FramePoint KeepTitleBarOnScreen(FramePoint stored, int frameWidth, int titleHeight,
                                const std::vector<ScreenRect>& screens, int grip) {
  const ScreenRect title{stored.left, stored.top, std::max(frameWidth, 1), std::max(titleHeight, 1)};
  const int needed = std::min(grip, title.width);
  const ScreenRect* nearest = nullptr;
  for (const ScreenRect& screen : screens) {
    // The whole title bar's height must be on the screen, or the window cannot be taken by it
    // and dragged; a little of its width is enough.
    const bool fullHeight = title.top >= screen.top && title.top + title.height <= screen.top + screen.height;
    if (fullHeight && VisibleWidth(title, screen) >= needed) {
      return stored;
    }
    if (!nearest || Distance(title, screen) < Distance(title, *nearest)) {
      nearest = &screen;
    }
  }
  if (!nearest) {
    return stored;
  }
  // Into the nearest screen: the title bar's full height, and its width as far as it fits
  // (a frame wider than the screen keeps its left edge on it).
  const int right = nearest->left + nearest->width - title.width;
  const int bottom = nearest->top + nearest->height - title.height;
  FramePoint moved;
  moved.left = std::max(nearest->left, std::min(stored.left, right));
  moved.top = std::max(nearest->top, std::min(stored.top, bottom));
  return moved;
}

ScreenRect FitIntoRoom(ScreenRect frame, const ScreenRect& room) {
  if (room.width <= 0 || room.height <= 0) {
    return frame; // no room known: nothing to fit into
  }
  frame.width = std::min(frame.width, room.width);
  frame.height = std::min(frame.height, room.height);
  frame.left = std::clamp(frame.left, room.left, room.left + room.width - frame.width);
  frame.top = std::clamp(frame.top, room.top, room.top + room.height - frame.height);
  return frame;
}

namespace {

// A whole number of pixels as the program writes it; anything else, also a number no screen
// holds, reads as missing.
std::optional<int> StoredPixels(SettingsStore& store, const SettingsNames& names, const std::string& key) {
  const std::optional<std::string> text = store.Get(names.app, names.section, key);
  if (!text) {
    return std::nullopt;
  }
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [at, failed] = std::from_chars(text->data(), end, value);
  constexpr int kFarthest = 1 << 20;
  if (failed != std::errc() || at != end || value < -kFarthest || value > kFarthest) {
    return std::nullopt;
  }
  return value;
}

} // namespace

std::optional<ScreenRect> LoadWindowFrame(SettingsStore& store, const SettingsNames& names, const std::string& name) {
  const std::optional<int> left = StoredPixels(store, names, name + "Left");
  const std::optional<int> top = StoredPixels(store, names, name + "Top");
  const std::optional<int> width = StoredPixels(store, names, name + "Width");
  const std::optional<int> height = StoredPixels(store, names, name + "Height");
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) {
    return std::nullopt;
  }
  return ScreenRect{*left, *top, *width, *height};
}

void SaveWindowFrame(SettingsStore& store, const SettingsNames& names, const std::string& name,
                     const ScreenRect& frame) {
  store.Set(names.app, names.section, name + "Left", std::to_string(frame.left));
  store.Set(names.app, names.section, name + "Top", std::to_string(frame.top));
  store.Set(names.app, names.section, name + "Width", std::to_string(frame.width));
  store.Set(names.app, names.section, name + "Height", std::to_string(frame.height));
}

void SaveClosingSettings(SettingsStore& store, const SettingsNames& names, const NumberLocale& locale,
                         const ClosingWindow& window, double twx, double twy, std::optional<double> aktnr) {
  // A window that was never moved to its stored place would store wherever the system put it.
  if (window.stateNormal && window.positionApplied) {
    store.Set(names.app, names.section, "WinTop", NumberText(window.topTwips / twy, locale));
    store.Set(names.app, names.section, "WinLeft", NumberText(window.leftTwips / twx, locale));
  }
  // A run that never showed an entry (the index could not be built, the data file is broken)
  // keeps the entry of the run before: writing 0 would lose the user's place for nothing.
  if (!aktnr) {
    return;
  }
  // The entry number goes through the locale text and back through the leading-number parse, as
  // it always has: under a German locale a fractional number loses its fraction here.
  store.Set(names.app, names.section, "Data", NumberText(LeadingNumber(NumberText(*aktnr, locale)), locale));
}

} // namespace enummern
