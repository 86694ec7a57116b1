#pragma once

#include <string>

namespace enummern {

// "2.10" for 2.10.0: major, ".", the minor in two digits (last two of "00"+minor), and for a
// revision above 0 a letter: 1 -> "a" ... 26 -> "z", 9999 -> "ß". Windows-1252 bytes.
std::string VersionText(int major, int minor, int revision);
// The version this program was built as.
std::string VersionText();

} // namespace enummern
