#pragma once
// The steps that make a picture easy for Tesseract to read, on Leptonica's pictures.

#include <leptonica/allheaders.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace enummern::picture {

struct PixFree {
  void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using Picture = std::unique_ptr<PIX, PixFree>;

// The largest picture read, in pixels: a 50-megapixel phone photo. A larger one would need
// hundreds of MB before it is scaled down.
inline constexpr long kMostPixels = 60'000'000;

// Decodes the file's bytes, turned as its EXIF orientation says: a phone stores a photo taken
// upright as its sensor saw it, on its side, with a note of how to turn it. Nothing, and the
// reason in `error` (German, UTF-8), when they are no picture of a known format or the picture
// has more than kMostPixels.
Picture DecodePicture(std::string_view bytes, std::string& error);

// The EXIF orientation of a JPEG, 1 to 8: 1 as it stands, 6 to be turned a quarter clockwise …
// 1 when it has none or it cannot be read.
int ExifOrientation(std::string_view bytes);

// The picture as it is meant to be seen, given its EXIF orientation.
Picture Upright(Picture picture, int orientation);

// The picture as Tesseract reads it best: 8-bit grey, dark text on an even light background,
// only the part with text, its small letters scaled to about kLetterHeight pixels (capitals of
// about 30, which Tesseract's model reads best), sharpened, a tilted photo turned straight.
// Nothing when the picture's colour format cannot be made grey.
inline constexpr int kLetterHeight = 22;
// The most pixels a picture grows to: 2000 x 2000 hold some 30 lines of 100 letters at that
// height, more than any ingredient list.
inline constexpr double kMostPreparedPixels = 4'000'000;
Picture PreparePicture(PIX* picture);

// The heights of the dark shapes of a two-colour picture that may be letters: at least 6
// pixels high and 2 wide, at most half as high as the picture and four times as wide as high.
std::vector<int> LetterHeights(PIX* binary);

// The median height of the letter-sized dark shapes of a two-colour picture, in pixels; 0 when
// it has none. Mostly the height of a small letter: most letters of a text have neither an
// ascender nor a descender.
int MedianLetterHeight(PIX* binary);

// The box around the shapes of a two-colour picture that are about `letterHeight` high: where
// the text lies. Nothing when there is none; the caller destroys the box.
BOX* LetterBounds(PIX* binary, int letterHeight);

} // namespace enummern::picture
