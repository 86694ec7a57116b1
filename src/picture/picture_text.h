#pragma once
// Text from a picture of a label: a scan, a phone photo or a web shop's screenshot (PNG, JPEG,
// TIFF, BMP, WebP, PNM), read by Tesseract with its German model. The picture is prepared
// before it is read (grey, text scaled to the height the model reads best, even background,
// straightened), since Tesseract's defaults drop whole lines of a tilted or dim photo.

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace enummern::picture {

// The Debian package that holds the German model, named in the message when it is missing.
inline constexpr std::string_view kModelPackage = "tesseract-ocr-deu";

// The most a picture file may hold. A phone photo is a few MB; a file many times that size is
// no picture of a label, and reading it would take several times its size in memory.
inline constexpr std::size_t kPictureLimit = std::size_t{64} << 20;

// The folder the German model is looked up in: where Debian installs tesseract-ocr-deu.
std::string ModelFolder();

// What a reading gave. This code runs inside a module (picture_module.h) that throws nothing
// across its edge, so a failure is a value here.
struct PictureReading {
  // The text (UTF-8, lines ended by LF, no blank line at either end); empty when the picture
  // holds no text; nothing when the reading was stopped or failed.
  std::optional<std::string> text;
  // Why it failed (German, UTF-8): the bytes are no picture this program reads, the picture is
  // too large, or the German model is missing from the model folder (naming kModelPackage).
  std::string error;
};

// Reads the text in the picture `bytes`; `stop` is asked between the steps and the words.
PictureReading PictureText(std::string_view bytes, std::stop_token stop = {},
                           const std::string& modelFolder = ModelFolder());

} // namespace enummern::picture
