#include "picture/picture_module.h"

#include "picture/picture_text.h"

#include <exception>

// No exception leaves the module: a failure is a message in the reading.
extern "C" __attribute__((visibility("default"))) void
EnummernReadPicture(std::string_view bytes, const std::stop_token& stop, enummern::picture::PictureReading& reading) {
  try {
    reading = enummern::picture::PictureText(bytes, stop);
  } catch (const std::exception&) {
    reading = {std::nullopt, "Die Texterkennung ist gescheitert (zu wenig Speicher)"};
  }
}
