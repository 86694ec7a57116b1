#include "picture/picture_preparation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

namespace enummern::picture {
namespace {

// Leptonica writes its complaints about a broken file to standard error; the program says what
// went wrong in its own words instead.
void QuietLeptonica() {
  static std::once_flag once;
  std::call_once(once, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

// Dark and light after the background is made even: the background is white, text far below.
constexpr int kNormalBackground = 200; // where Leptonica's normalisation puts the background
constexpr int kInkThreshold = 160;
constexpr int kLetterInkThreshold = 110;

// A step that fails (a picture too small for its tiles) leaves the picture as it was.
Picture Kept(Picture& picture, PIX* changed) {
  return changed ? Picture(changed) : std::move(picture);
}

// 8-bit grey without transparency: a screenshot's transparent parts are white, as a viewer
// shows them.
Picture Grey(PIX* picture) {
  const Picture opaque(pixRemoveAlpha(picture));
  return Picture(pixConvertTo8(opaque ? opaque.get() : picture, 0));
}

Picture Binary(PIX* grey, int threshold) {
  return Picture(pixThresholdToBinary(grey, threshold));
}

// Light letters on a dark pack become dark letters on light. The side with more shapes the size
// of letters is the ink: on the other side stand only the letters' holes ("o", "e") and the
// background. Not the side with less area: a label photographed on a dark table is the
// smaller, light part of the photo.
Picture DarkOnLight(Picture grey) {
  PIX* binary = nullptr;
  if (pixOtsuAdaptiveThreshold(grey.get(), pixGetWidth(grey.get()), pixGetHeight(grey.get()), 0, 0, 0.1f, nullptr,
                               &binary) != 0) {
    return grey;
  }
  const Picture ink(binary);
  const Picture light(pixInvert(nullptr, ink.get()));
  if (light && LetterHeights(light.get()).size() > LetterHeights(ink.get()).size()) {
    pixInvert(grey.get(), grey.get());
  }
  return grey;
}

// Shadows, a coloured pack and a dim photo all become the same even white background with the
// letters dark on it. Tesseract's model reads the grey values themselves, and reads best what
// it learnt on: black on white.
Picture EvenBackground(Picture grey) {
  Picture even = Kept(grey, pixBackgroundNormSimple(grey.get(), nullptr, nullptr));
  // The normalisation lifts the background to 200; from there up is white.
  pixGammaTRC(even.get(), even.get(), 1.0f, 0, kNormalBackground);
  return even;
}

// Only the text: the edge of the pack, the table under it and the shadow of the phone are no
// letters, and Tesseract reads a dark edge beside a paragraph as a column of garbage.
Picture CroppedToText(Picture grey, int letterHeight) {
  const Picture binary = Binary(grey.get(), kInkThreshold);
  BOX* text = binary ? LetterBounds(binary.get(), letterHeight) : nullptr;
  if (!text) {
    return grey;
  }
  l_int32 x = 0, y = 0, w = 0, h = 0;
  boxGetGeometry(text, &x, &y, &w, &h);
  boxDestroy(&text);
  // A margin of a letter's height keeps the accents above a line and the tails below it.
  const l_int32 margin = letterHeight;
  BOX* wider = boxCreate(std::max(0, x - margin), std::max(0, y - margin), w + 2 * margin, h + 2 * margin);
  PIX* cropped = pixClipRectangle(grey.get(), wider, nullptr);
  boxDestroy(&wider);
  return Kept(grey, cropped);
}

// A phone photo's letters are blurred, a small web-shop picture's softened by JPEG and by
// scaling up; Tesseract misreads the thin strokes of a condensed font there ("Giycerin").
// Chosen on the pictures of the labels the preparation is tuned on: a mask of 2 pixels at 0.7
// found more additives in phone photos and web-shop pictures than it lost on coloured packs;
// a narrower or a stronger one found fewer (the figures are in the bench notes).
Picture Sharpened(Picture grey) {
  return Kept(grey, pixUnsharpMaskingGray(grey.get(), 2, 0.7f));
}

Picture ScaledToLetterHeight(Picture grey) {
  // Measured on the darkest ink only: the grain of a noisy photo is lighter than its letters.
  const Picture binary = Binary(grey.get(), kLetterInkThreshold);
  const int height = binary ? MedianLetterHeight(binary.get()) : 0;
  if (height == 0) {
    return grey;
  }
  grey = CroppedToText(std::move(grey), height);
  // Small web-shop pictures grow, large photos shrink: Tesseract reads letters of about 30
  // pixels best, and a photo's 100-pixel letters only cost time.
  float factor = std::clamp(static_cast<float>(kLetterHeight) / static_cast<float>(height), 0.125f, 4.0f);
  // A picture grows to kMostPreparedPixels at most: a few specks of a large photo's grain,
  // measured as letters, would otherwise make it ten times as large and as slow to read.
  const double pixels = double(pixGetWidth(grey.get())) * pixGetHeight(grey.get());
  if (factor > 1.0f) {
    factor = std::max(1.0f, std::min(factor, static_cast<float>(std::sqrt(kMostPreparedPixels / pixels))));
  }
  if (std::abs(factor - 1.0f) < 0.1f) {
    return grey;
  }
  return Kept(grey, pixScale(grey.get(), factor, factor));
}

// A phone photo is rarely held straight; Tesseract takes a tilted paragraph's lines apart.
Picture Straightened(Picture grey) {
  const Picture binary = Binary(grey.get(), kInkThreshold);
  l_float32 angle = 0;
  l_float32 confidence = 0;
  if (!binary || pixFindSkew(binary.get(), &angle, &confidence) != 0) {
    return grey;
  }
  // Below a confidence of 3 the angle is a guess; below a tenth of a degree no line moves by
  // a pixel over a label's width.
  if (confidence < 3.0f || std::abs(angle) < 0.1f) {
    return grey;
  }
  const double radians = angle * M_PI / 180.0;
  const auto w = static_cast<double>(pixGetWidth(grey.get()));
  const auto h = static_cast<double>(pixGetHeight(grey.get()));
  // The turned picture gets the room its corners need, so that no word is cut off.
  const auto width = static_cast<l_int32>(w * std::abs(std::cos(radians)) + h * std::abs(std::sin(radians)));
  const auto height = static_cast<l_int32>(w * std::abs(std::sin(radians)) + h * std::abs(std::cos(radians)));
  return Kept(
      grey, pixRotate(grey.get(), static_cast<l_float32>(radians), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, width, height));
}

} // namespace

Picture DecodePicture(std::string_view bytes, std::string& error) {
  QuietLeptonica();
  const auto* data = reinterpret_cast<const l_uint8*>(bytes.data());
  l_int32 format = 0, w = 0, h = 0, bps = 0, spp = 0, colormap = 0;
  if (bytes.empty() || pixReadHeaderMem(data, bytes.size(), &format, &w, &h, &bps, &spp, &colormap) != 0) {
    error = "Kein lesbares Bild (gelesen werden PNG, JPEG, TIFF, BMP, WebP und PNM)";
    return nullptr;
  }
  if (static_cast<long>(w) * h > kMostPixels) {
    error = "Das Bild ist zu groß (höchstens 60 Megapixel)";
    return nullptr;
  }
  Picture picture(pixReadMem(data, bytes.size()));
  if (!picture) {
    error = "Das Bild ist beschädigt und kann nicht gelesen werden";
    return nullptr;
  }
  return Upright(std::move(picture), ExifOrientation(bytes));
}

namespace {

// Bytes of a JPEG or of its EXIF block, read only within their bounds.
struct ByteReader {
  std::string_view bytes;
  bool bigEndian = true;

  bool Has(std::size_t at, std::size_t n) const { return at <= bytes.size() && n <= bytes.size() - at; }
  unsigned Byte(std::size_t at) const { return static_cast<unsigned char>(bytes[at]); }
  unsigned U16(std::size_t at) const {
    return bigEndian ? (Byte(at) << 8) | Byte(at + 1) : Byte(at) | (Byte(at + 1) << 8);
  }
  std::uint32_t U32(std::size_t at) const {
    const std::uint32_t high = U16(at), low = U16(at + 2);
    return bigEndian ? (high << 16) | low : (low << 16) | high;
  }
};

constexpr unsigned kOrientationTag = 0x0112;
constexpr unsigned kShortType = 3;

// The orientation in a TIFF block (EXIF's form): the first directory's entry for it.
int TiffOrientation(std::string_view tiff) {
  ByteReader r{tiff};
  if (!r.Has(0, 8) || (tiff.substr(0, 2) != "MM" && tiff.substr(0, 2) != "II")) {
    return 1;
  }
  r.bigEndian = tiff[0] == 'M';
  const std::size_t directory = r.U32(4);
  if (r.U16(2) != 42 || !r.Has(directory, 2)) {
    return 1;
  }
  const unsigned entries = r.U16(directory);
  for (unsigned k = 0; k < entries; ++k) {
    const std::size_t entry = directory + 2 + std::size_t{12} * k;
    if (!r.Has(entry, 12)) {
      return 1;
    }
    if (r.U16(entry) == kOrientationTag && r.U16(entry + 2) == kShortType && r.U32(entry + 4) == 1) {
      const unsigned value = r.U16(entry + 8);
      return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
  }
  return 1;
}

} // namespace

int ExifOrientation(std::string_view bytes) {
  const ByteReader r{bytes};
  if (!r.Has(0, 2) || r.Byte(0) != 0xFF || r.Byte(1) != 0xD8) {
    return 1; // no JPEG
  }
  // The segments before the picture data: marker, length (counting itself), contents.
  std::size_t at = 2;
  while (r.Has(at, 4) && r.Byte(at) == 0xFF) {
    const unsigned marker = r.Byte(at + 1);
    const std::size_t length = r.U16(at + 2);
    if (marker == 0xDA || marker == 0xD9 || length < 2 || !r.Has(at + 2, length)) {
      return 1; // the picture data, the end, or a broken segment: no orientation before it
    }
    const std::string_view contents = bytes.substr(at + 4, length - 2);
    if (marker == 0xE1 && contents.starts_with(std::string_view("Exif\0\0", 6))) {
      return TiffOrientation(contents.substr(6));
    }
    at += 2 + length;
  }
  return 1;
}

Picture Upright(Picture picture, int orientation) {
  PIX* p = picture.get();
  switch (orientation) {
  case 2: // mirrored
    return Kept(picture, pixFlipLR(nullptr, p));
  case 3: // upside down
    return Kept(picture, pixRotate180(nullptr, p));
  case 4: // mirrored upside down
    return Kept(picture, pixFlipTB(nullptr, p));
  case 5: { // mirrored along the diagonal from the top left
    const Picture mirrored(pixFlipLR(nullptr, p));
    return mirrored ? Kept(picture, pixRotateOrth(mirrored.get(), 3)) : std::move(picture);
  }
  case 6: // to be turned a quarter clockwise
    return Kept(picture, pixRotateOrth(p, 1));
  case 7: { // mirrored along the diagonal from the top right
    const Picture mirrored(pixFlipLR(nullptr, p));
    return mirrored ? Kept(picture, pixRotateOrth(mirrored.get(), 1)) : std::move(picture);
  }
  case 8: // to be turned a quarter anticlockwise
    return Kept(picture, pixRotateOrth(p, 3));
  default:
    return picture;
  }
}

Picture PreparePicture(PIX* picture) {
  Picture grey = Grey(picture);
  if (!grey) {
    return nullptr;
  }
  grey = DarkOnLight(std::move(grey));
  grey = EvenBackground(std::move(grey));
  grey = ScaledToLetterHeight(std::move(grey));
  grey = Sharpened(std::move(grey));
  return Straightened(std::move(grey));
}

namespace {

struct BoxaFree {
  void operator()(BOXA* boxes) const { boxaDestroy(&boxes); }
};

// The dark shapes of a two-colour picture; nothing when it cannot be taken apart.
std::unique_ptr<BOXA, BoxaFree> Shapes(PIX* binary) {
  return std::unique_ptr<BOXA, BoxaFree>(pixConnCompBB(binary, 8));
}

} // namespace

BOX* LetterBounds(PIX* binary, int letterHeight) {
  const auto boxes = Shapes(binary);
  if (!boxes) {
    return nullptr;
  }
  l_int32 left = pixGetWidth(binary), top = pixGetHeight(binary), right = -1, bottom = -1;
  for (l_int32 k = 0; k < boxaGetCount(boxes.get()); ++k) {
    l_int32 x = 0, y = 0, w = 0, h = 0;
    boxaGetBoxGeometry(boxes.get(), k, &x, &y, &w, &h);
    // Letters and the words they touch: between half and twice the median letter's height.
    if (2 * h >= letterHeight && h <= 2 * letterHeight) {
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + w);
      bottom = std::max(bottom, y + h);
    }
  }
  return right < 0 ? nullptr : boxCreate(left, top, right - left, bottom - top);
}

std::vector<int> LetterHeights(PIX* binary) {
  std::vector<int> heights;
  const auto boxes = Shapes(binary);
  if (!boxes) {
    return heights;
  }
  const l_int32 pictureHeight = pixGetHeight(binary);
  for (l_int32 k = 0; k < boxaGetCount(boxes.get()); ++k) {
    l_int32 x = 0, y = 0, w = 0, h = 0;
    boxaGetBoxGeometry(boxes.get(), k, &x, &y, &w, &h);
    // Specks of noise and lines of a frame are no letters.
    if (h >= 6 && w >= 2 && h <= pictureHeight / 2 && w <= 4 * h) {
      heights.push_back(h);
    }
  }
  return heights;
}

int MedianLetterHeight(PIX* binary) {
  std::vector<int> heights = LetterHeights(binary);
  if (heights.empty()) {
    return 0;
  }
  auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
  std::nth_element(heights.begin(), middle, heights.end());
  return *middle;
}

} // namespace enummern::picture
