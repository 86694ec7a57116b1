#pragma once
// Reads the font system's configuration on a second thread while Qt starts up.

#include <thread>

namespace enummern::ui {

// Qt reads the font configuration (fontconfig's XML files and font caches) the first time a
// widget measures text. That single step took about as long as starting Qt itself, and nothing
// else waited for it: Qt's own start-up (platform plugin, display connection, style) does not
// touch fonts. Started before the QApplication is made and waited for before the first widget
// exists, the two overlap. fontconfig is thread-safe; when Qt asks for the configuration
// already loaded, it gets the same one.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp() = default; // the thread is joined by its own destructor
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Returns when the configuration is loaded. Called before anything measures text, so that
  // Qt does not start the same loading a second time in parallel.
  void Wait();

 private:
  std::jthread thread_;
};

} // namespace enummern::ui
