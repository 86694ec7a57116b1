#include "ui/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace enummern::ui {

FontWarmUp::FontWarmUp() {
  try {
    thread_ = std::jthread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to be had: Qt loads the configuration itself when it first needs it.
  }
}

void FontWarmUp::Wait() {
  if (thread_.joinable()) {
    thread_.join();
  }
}

} // namespace enummern::ui
