#include "settings/window_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace enummern;

TEST(TranslucentWindows, OnlyOnX11) {
  EXPECT_TRUE(effects::TranslucentWindows("xcb"));
  for (const char* platform : {"wayland", "offscreen", "minimal", "eglfs", ""}) {
    EXPECT_FALSE(effects::TranslucentWindows(platform)) << platform;
  }
}

TEST(Alpha, RoundsHalfToEvenAndRefusesOutOfRangeOrInvisible) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double t;
    std::optional<int> alpha;
  };
  const Case cases[] = {
      {7, 248},
      {7.5, 248},
      {6.5, 248},
      {7.4, 248},
      {7.6, 247},
      {0, 255},
      {0.5, 254} /* 254.5 */,
      {-0.5, std::nullopt} /* 255.5 goes to the even 256 */,
      {204, 51},
      {204.5, std::nullopt} /* 50.5 goes to the even 50: too faint */,
      {203.5, 52} /* 51.5 goes to the even 52 */,
      {205, std::nullopt} /* too faint to find the window again */,
      {250, std::nullopt},
      {255, std::nullopt},
      {256, std::nullopt},
      {300, std::nullopt},
      {-1, std::nullopt},
      {inf, std::nullopt},
      {-inf, std::nullopt},
      {std::nan(""), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(effects::AlphaFor(c.t), c.alpha) << c.t;
  }
}
