#include "settings/window_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace enummern;

namespace {

// The settings store in memory; it also keeps the order of reads and writes.
class FakeStore : public SettingsStore {
public:
  std::optional<std::string> Get(const std::string& app, const std::string& section, const std::string& key) override {
    log.push_back("get " + key);
    const auto it = values.find({app, section, key});
    if (it == values.end()) {
      return std::nullopt;
    }
    return it->second;
  }
  void Set(const std::string& app, const std::string& section, const std::string& key,
           const std::string& value) override {
    log.push_back("set " + key + "=" + value);
    values[{app, section, key}] = value;
  }

  void Put(const std::string& key, const std::string& value) { values[{"Ravemark", "KX E-Nummern", key}] = value; }
  std::optional<std::string> Stored(const std::string& key) const {
    const auto it = values.find({"Ravemark", "KX E-Nummern", key});
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
  }

  std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
  std::vector<std::string> log;
};

constexpr double kTwips = 15; // twips per pixel, both directions

} // namespace

TEST(Settings, GetSettingFallsBackToTheDefaultsDigits) {
  FakeStore store;
  EXPECT_EQ(GetSetting(store, "Ravemark", "KX E-Nummern", "WinTop", 32), "32");
  EXPECT_EQ(GetSetting(store, "Ravemark", "KX E-Nummern", "WinTop", -5), "-5");
  store.Put("WinTop", "");
  EXPECT_EQ(GetSetting(store, "Ravemark", "KX E-Nummern", "WinTop", 32), "") << "an empty text is still a text";
  EXPECT_EQ(GetSetting(store, "Ravemark", "other section", "WinTop", 7), "7");
}

TEST(WindowSettings, FirstStartWritesTheDefaultsBack) {
  FakeStore store;
  const EffectSettings effects = LoadEffectSettings(store, SettingsNames{}, GermanNumbers());
  EXPECT_EQ(effects.alpha, 248);
  EXPECT_TRUE(effects.shadow);
  EXPECT_EQ(store.log,
            (std::vector<std::string>{"get Transparent", "set Transparent=7", "get Shadow", "set Shadow=1"}));
  EXPECT_EQ(store.Stored("Transparent"), "7");
  EXPECT_EQ(store.Stored("Shadow"), "1");

  const PlacementSettings placement = LoadPlacementSettings(store, SettingsNames{}, GermanNumbers(), kTwips, kTwips);
  EXPECT_EQ(placement.topTwips, 480);
  EXPECT_EQ(placement.leftTwips, 480);
  EXPECT_EQ(placement.restoredEntry, 1);
  EXPECT_FALSE(store.Stored("WinTop")) << "loading the placement writes nothing";
}

TEST(WindowSettings, TransparentValues) {
  struct Case {
    const char* stored;
    NumberLocale locale;
    std::optional<int> alpha;
    const char* writtenBack;
  };
  const Case cases[] = {
      {"0", GermanNumbers(), std::nullopt, "0"},
      {"-3", GermanNumbers(), std::nullopt, "-3"},
      {"7.5", GermanNumbers(), 248, "7,5"},
      {"7.5", EnglishNumbers(), 248, "7.5"},
      {"7,5", GermanNumbers(), 248, "7"} /* what a German write-back reads as next time */,
      {"204", GermanNumbers(), 51, "204"},
      {"255", GermanNumbers(), std::nullopt, "255"} /* invisible: opaque instead */,
      {"255.5", EnglishNumbers(), std::nullopt, "255.5"},
      {"256", GermanNumbers(), std::nullopt, "256"},
      {"300", GermanNumbers(), std::nullopt, "300"} /* opaque, and the next start is no different */,
      {"abc", GermanNumbers(), std::nullopt, "0"},
      {"1e400", EnglishNumbers(), std::nullopt, "1.79769313486232E+308"},
  };
  for (const auto& c : cases) {
    FakeStore store;
    store.Put("Transparent", c.stored);
    const EffectSettings effects = LoadEffectSettings(store, SettingsNames{}, c.locale);
    EXPECT_EQ(effects.alpha, c.alpha) << c.stored;
    EXPECT_EQ(store.Stored("Transparent"), c.writtenBack) << c.stored;
    EXPECT_TRUE(effects.shadow) << c.stored;
  }
}

TEST(WindowSettings, ShadowOnlyForExactlyOne) {
  struct Case {
    const char* stored;
    bool shadow;
    const char* writtenBack;
  };
  const Case cases[] = {{"1", true, "1"},  {"1.0", true, "1"},  {"2", false, "2"},
                        {"0", false, "0"}, {"abc", false, "0"}, {"1,5", true, "1"}};
  for (const auto& c : cases) {
    FakeStore store;
    store.Put("Shadow", c.stored);
    EXPECT_EQ(LoadEffectSettings(store, SettingsNames{}, GermanNumbers()).shadow, c.shadow) << c.stored;
    EXPECT_EQ(store.Stored("Shadow"), c.writtenBack) << c.stored;
  }
}

TEST(WindowSettings, PlacementFromStoredTexts) {
  struct Case {
    const char* top;
    const char* left;
    const char* data;
    double topTwips;
    double leftTwips;
    double restoredEntry;
  };
  const Case cases[] = {
      {"100", "200", "17", 1500, 3000, 17},
      {"-100", "-7", "3", -1500, -105, 3},
      {"abc", "", "abc", 480, 480, 0} /* texts that do not convert give the default 32 px */,
      {" 1.000 ", "2,5", "7,5", 15000, 37.5, 7} /* German locale conversion; Data by the leading number */,
      {"12px", "1e400", "12px", 480, 480, 12},
      {"1e308", "-3e9", "1", 480, 480, 1} /* no window position holds these: the default */,
  };
  for (const auto& c : cases) {
    FakeStore store;
    store.Put("WinTop", c.top);
    store.Put("WinLeft", c.left);
    store.Put("Data", c.data);
    const PlacementSettings placement = LoadPlacementSettings(store, SettingsNames{}, GermanNumbers(), 15, 15);
    EXPECT_EQ(placement.topTwips, c.topTwips) << c.top;
    EXPECT_EQ(placement.leftTwips, c.leftTwips) << c.left;
    EXPECT_EQ(placement.restoredEntry, c.restoredEntry) << c.data;
  }
}

TEST(WindowSettings, PlacementUsesEachAxisOwnTwipsAndTheGivenNames) {
  FakeStore store;
  const SettingsNames names{"OtherApp", "OtherSection"};
  store.values[{"OtherApp", "OtherSection", "WinTop"}] = "10";
  store.values[{"OtherApp", "OtherSection", "WinLeft"}] = "20";
  store.Put("WinTop", "99"); // under the default names: must not be read
  const PlacementSettings placement = LoadPlacementSettings(store, names, EnglishNumbers(), 12, 16);
  EXPECT_EQ(placement.topTwips, 160);
  EXPECT_EQ(placement.leftTwips, 240);
}

TEST(WindowSettings, ClosingWritesPositionOnlyForANormalPlacedWindow) {
  struct Case {
    bool stateNormal;
    bool positionApplied;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {true, true, {"set WinTop=32", "set WinLeft=64", "set Data=5"}},
      {false, true, {"set Data=5"}},
      {true, false, {"set Data=5"}},
  };
  for (const auto& c : cases) {
    FakeStore store;
    SaveClosingSettings(store, SettingsNames{}, GermanNumbers(),
                        ClosingWindow{c.stateNormal, c.positionApplied, 480, 960}, kTwips, kTwips, 5);
    EXPECT_EQ(store.log, c.log) << c.stateNormal << c.positionApplied;
  }
  // No entry was shown (the index could not be built): "Data" keeps what it held.
  FakeStore store;
  store.Put("Data", "17");
  SaveClosingSettings(store, SettingsNames{}, GermanNumbers(), ClosingWindow{true, true, 480, 960}, kTwips, kTwips,
                      std::nullopt);
  EXPECT_EQ(store.log, (std::vector<std::string>{"set WinTop=32", "set WinLeft=64"}));
  EXPECT_EQ(store.Stored("Data"), "17");
}

TEST(WindowSettings, ClosingPositionTextsAndTheDataChain) {
  struct Case {
    NumberLocale locale;
    double topTwips;
    double aktnr;
    const char* top;
    const char* data;
  };
  const Case cases[] = {
      {GermanNumbers(), -1500, 7.5, "-100", "7"} /* "7,5" read back by the leading number is 7 */,
      {EnglishNumbers(), -1500, 7.5, "-100", "7.5"},
      {GermanNumbers(), 487.5, 1234, "32,5", "1234"},
      {EnglishNumbers(), 487.5, 0, "32.5", "0"},
  };
  for (const auto& c : cases) {
    FakeStore store;
    SaveClosingSettings(store, SettingsNames{}, c.locale, ClosingWindow{true, true, c.topTwips, 0}, kTwips, kTwips,
                        c.aktnr);
    EXPECT_EQ(store.Stored("WinTop"), c.top) << c.topTwips;
    EXPECT_EQ(store.Stored("WinLeft"), "0");
    EXPECT_EQ(store.Stored("Data"), c.data) << c.aktnr;
  }
}

TEST(WindowSettings, SavedPositionLoadsBackUnderTheSameLocale) {
  for (const NumberLocale& locale : {GermanNumbers(), EnglishNumbers()}) {
    FakeStore store;
    SaveClosingSettings(store, SettingsNames{}, locale, ClosingWindow{true, true, 1234.5, -30}, 15, 15, 1);
    const PlacementSettings placement = LoadPlacementSettings(store, SettingsNames{}, locale, 15, 15);
    EXPECT_DOUBLE_EQ(placement.topTwips, 1234.5);
    EXPECT_EQ(placement.leftTwips, -30);
  }
}

TEST(WindowSettings, TitleBarOffEveryScreenIsMovedOntoTheNearest) {
  // Two screens side by side, the right one lower and shorter; the frame is 680 x 400 with a
  // title bar of 20 pixels.
  const std::vector<ScreenRect> screens{{0, 0, 1280, 1024}, {1280, 200, 1024, 600}};
  struct Case {
    const char* name;
    FramePoint stored;
    FramePoint placed;
  };
  const Case cases[] = {
      {"on the first screen", {32, 32}, {32, 32}},
      {"on the second screen", {1500, 300}, {1500, 300}},
      {"partly off to the left, title bar still graspable", {-600, 100}, {-600, 100}},
      {"partly off the bottom, title bar on screen", {100, 1000}, {100, 1000}},
      {"title bar above the screen", {-48, -28}, {0, 0}},
      {"title bar half above the screen", {200, -8}, {200, 0}},
      {"far to the left", {-5000, 300}, {0, 300}},
      {"below the second screen", {1400, 900}, {1400, 780}},
      {"above the second screen, beside the first", {2000, 50}, {1624, 200}},
      {"only 20 pixels of the title bar left of the edge", {-660, 100}, {0, 100}},
      {"below every screen", {300, 5000}, {300, 1004}},
  };
  for (const Case& c : cases) {
    const FramePoint placed = KeepTitleBarOnScreen(c.stored, 680, 20, screens);
    EXPECT_EQ(placed.left, c.placed.left) << c.name;
    EXPECT_EQ(placed.top, c.placed.top) << c.name;
  }
  // No screen known: nothing to judge by.
  const FramePoint alone = KeepTitleBarOnScreen({-48, -28}, 680, 20, {});
  EXPECT_EQ(alone.left, -48);
  EXPECT_EQ(alone.top, -28);
}

TEST(WindowSettings, AFrameIsShrunkAndMovedIntoTheRoom) {
  // 1280 x 900 at twice the scale: 640 x 450 pixels, a panel of 14 at the top.
  const ScreenRect room{0, 14, 640, 436};
  struct Case {
    const char* name;
    ScreenRect frame;
    ScreenRect fitted;
  };
  const Case cases[] = {
      {"fits: stays", {20, 30, 400, 300}, {20, 30, 400, 300}},
      {"too tall: as tall as the room, at its top", {20, 30, 560, 546}, {20, 14, 560, 436}},
      {"too wide and off the right edge", {300, 100, 700, 200}, {0, 100, 640, 200}},
      {"off the bottom", {100, 400, 300, 200}, {100, 250, 300, 200}},
      {"above and left of the room", {-50, -20, 300, 200}, {0, 14, 300, 200}},
  };
  for (const Case& c : cases) {
    const ScreenRect f = FitIntoRoom(c.frame, room);
    EXPECT_EQ(std::tie(f.left, f.top, f.width, f.height),
              std::tie(c.fitted.left, c.fitted.top, c.fitted.width, c.fitted.height))
        << c.name;
  }
}

TEST(WindowSettings, AWindowFrameComesBackAsSavedOrNotAtAll) {
  FakeStore store;
  EXPECT_FALSE(LoadWindowFrame(store, {}, "Label")) << "never saved";
  SaveWindowFrame(store, {}, "Label", {-30, 40, 560, 480});
  EXPECT_EQ(store.Stored("LabelLeft"), "-30");
  EXPECT_EQ(store.Stored("LabelHeight"), "480");
  const std::optional<ScreenRect> back = LoadWindowFrame(store, {}, "Label");
  ASSERT_TRUE(back);
  EXPECT_EQ(std::tie(back->left, back->top, back->width, back->height), std::make_tuple(-30, 40, 560, 480));
  EXPECT_FALSE(LoadWindowFrame(store, {}, "Overview")) << "each window under its own keys";
  // Edited by hand: the window opens as on its first start.
  for (const char* bad : {"", "12.5", "1e9", "abc", "0", "-5", "99999999"}) {
    store.Put("LabelWidth", bad);
    EXPECT_FALSE(LoadWindowFrame(store, {}, "Label")) << bad;
  }
}
