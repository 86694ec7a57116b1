#pragma once
// The one entry point of the module enummern-picture.so, which holds the text recognition and
// the libraries it needs. The programs load it only when they read a picture: linked into
// them, Tesseract's fifty libraries would cost every `enummern E330` some 30 ms to load.
// Program and module come from one build, so C++ types may cross.

#include <stop_token>
#include <string>
#include <string_view>

namespace enummern::picture {

// Beside the programs, in a folder of its own: a shared object directly in lib/enummern would
// make the Debian package run ldconfig for a library nobody links.
inline constexpr const char* kModuleFile = "picture/enummern-picture.so";
inline constexpr const char* kModuleEntry = "EnummernReadPicture";

struct PictureReading; // picture_text.h

// Reads the picture `bytes` into `reading`, as PictureText does with the model where Debian
// installs it.
using ModuleEntry = void (*)(std::string_view bytes, const std::stop_token& stop, PictureReading& reading);

} // namespace enummern::picture
