#include "program/version_text.h"

namespace enummern {

std::string VersionText(int major, int minor, int revision) {
  const std::string minorDigits = "00" + std::to_string(minor);
  std::string text = std::to_string(major) + "." + minorDigits.substr(minorDigits.size() - 2);
  if (revision == 9999) {
    text += static_cast<char>(0xDF);
  } else if (revision > 0 && revision + 96 <= 255) {
    text += static_cast<char>(revision + 96);
  }
  // Revisions that would need a code above 255 have no letter in the code page: none is shown.
  return text;
}

std::string VersionText() {
  return VersionText(ENUMMERN_VERSION_MAJOR, ENUMMERN_VERSION_MINOR, ENUMMERN_VERSION_PATCH);
}

} // namespace enummern
