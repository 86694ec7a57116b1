#include "program/display_check.h"

#include <gtest/gtest.h>

using namespace enummern;

TEST(DisplayCheck, AWindowNeedsTheDisplayItsPlatformDrawsOn) {
  struct Case {
    const char* x11;
    const char* wayland;
    const char* platform;
    bool possible;
  };
  const Case cases[] = {
      {":0", nullptr, nullptr, true},
      {nullptr, "wayland-0", nullptr, true},
      {nullptr, nullptr, nullptr, false}, // over ssh, on a console
      {"", "", nullptr, false},           // set but empty
      {nullptr, nullptr, "", false},
      {nullptr, "wayland-0", "xcb", false}, // X11 asked for, only Wayland there
      {":0", nullptr, "wayland", false},
      {":0", nullptr, "wayland;xcb", true}, // Qt falls back to the next
      {nullptr, nullptr, "offscreen", true},
      {nullptr, nullptr, "vnc:size=800x600", true},
      {":1", nullptr, "xcb:nograb", true},
  };
  for (const Case& c : cases) {
    const auto message = NoDisplayMessage({c.x11, c.wayland, c.platform});
    EXPECT_EQ(!message.has_value(), c.possible)
        << (c.x11 ? c.x11 : "-") << " " << (c.wayland ? c.wayland : "-") << " " << (c.platform ? c.platform : "-");
  }
  const auto message = NoDisplayMessage({});
  ASSERT_TRUE(message);
  EXPECT_NE(message->find("Kann kein Fenster öffnen"), std::string::npos);
  EXPECT_NE(message->find("enummern --help"), std::string::npos);
}
