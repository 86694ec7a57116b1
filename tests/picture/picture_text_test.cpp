// Reading a picture of a label: the list from a scan and from a tilted phone photo, the steps
// that prepare a picture, and what cannot be read said instead of guessed. Each reading takes
// Tesseract about a second, so only two pictures are read in full here.

#include "db/app_error.h"
#include "picture/picture_preparation.h"
#include "picture/picture_reading.h"
#include "picture/picture_text.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace enummern;
using namespace enummern::picture;
using namespace enummern::testing;

namespace {

// The fixtures show "Zutaten: Zucker, Säuerungsmittel: Citronensäure, Emulgator: Sojalecithin,
// Farbstoff: E 102." as a scan, a tilted JPEG phone photo, a small web-shop screenshot and
// dark text on a coloured pack (bench/render_label_pictures.py --fixture).
std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(ENUMMERN_PICTURES) + "/" + name);
}

Picture Decoded(const std::string& name) {
  std::string error;
  Picture picture = DecodePicture(Fixture(name), error);
  EXPECT_TRUE(picture) << name << ": " << error;
  return picture;
}

float Skew(PIX* grey) {
  const Picture binary(pixThresholdToBinary(grey, 160));
  l_float32 angle = 0, confidence = 0;
  pixFindSkew(binary.get(), &angle, &confidence);
  return angle;
}

} // namespace

TEST(PictureText, ReadsTheListFromAScanAndATiltedPhoto) {
  for (const char* name : {"label-scan.png", "label-phone.jpg"}) {
    const PictureReading reading = PictureText(Fixture(name));
    ASSERT_TRUE(reading.text) << name << ": " << reading.error;
    for (const char* word : {"Zutaten: Zucker,", "Säuerungsmittel:", "Citronensäure,", "Sojalecithin,", "E 102."}) {
      EXPECT_NE(reading.text->find(word), std::string::npos) << name << ": " << *reading.text;
    }
    // Lines end in LF alone, and no blank line stands at either end.
    EXPECT_EQ(reading.text->find('\r'), std::string::npos);
    EXPECT_FALSE(reading.text->starts_with('\n') || reading.text->ends_with('\n')) << *reading.text;
  }
}

TEST(PicturePreparation, TiltedPhotoComesOutStraight) {
  const Picture photo = Decoded("label-phone.jpg");
  const Picture grey(pixConvertTo8(photo.get(), 0));
  ASSERT_GT(std::abs(Skew(grey.get())), 1.0f);
  const Picture prepared = PreparePicture(photo.get());
  EXPECT_LT(std::abs(Skew(prepared.get())), 0.3f);
}

TEST(PicturePreparation, LettersScaledToTheHeightTheModelReadsBest) {
  // Web-shop letters of 7 pixels grow, a scan's of 20 shrink or stay, a pack's colours go.
  for (const char* name : {"label-webshop.jpg", "label-scan.png", "label-pack.png"}) {
    const Picture prepared = PreparePicture(Decoded(name).get());
    ASSERT_EQ(pixGetDepth(prepared.get()), 8) << name;
    const Picture binary(pixThresholdToBinary(prepared.get(), 160));
    EXPECT_NEAR(MedianLetterHeight(binary.get()), kLetterHeight, 3) << name;
  }
}

// A large photo whose few specks of grain measure as tiny letters grows no further than
// kMostPreparedPixels: unbounded, it grew to ten times its pixels.
TEST(PicturePreparation, APictureGrowsOnlySoFar) {
  const Picture photo(pixCreate(2000, 1500, 8));
  pixSetAllArbitrary(photo.get(), 230);
  for (const auto& [x, y] : {std::pair{10, 10}, {1980, 10}, {10, 1480}, {1980, 1480}, {1000, 750}}) {
    pixRasterop(photo.get(), x, y, 3, 6, PIX_CLR, nullptr, 0, 0);
  }
  const Picture prepared = PreparePicture(photo.get());
  ASSERT_TRUE(prepared);
  EXPECT_LE(double(pixGetWidth(prepared.get())) * pixGetHeight(prepared.get()), kMostPreparedPixels * 1.01);
}

TEST(PicturePreparation, LightTextOnDarkBecomesDarkOnLight) {
  const Picture scan = Decoded("label-scan.png");
  const Picture grey(pixConvertTo8(scan.get(), 0));
  pixInvert(grey.get(), grey.get());
  const Picture prepared = PreparePicture(grey.get());
  const Picture ink(pixThresholdToBinary(prepared.get(), 160));
  l_int32 dark = 0;
  pixCountPixels(ink.get(), &dark, nullptr);
  EXPECT_LT(dark, pixGetWidth(ink.get()) * pixGetHeight(ink.get()) / 4);
}

TEST(PictureText, WhatCannotBeReadIsSaidNotGuessed) {
  const std::string png = Fixture("label-scan.png");
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"no bytes", "", "Kein lesbares Bild (gelesen werden PNG, JPEG, TIFF, BMP, WebP und PNM)"},
      {"text", "Zutaten: Zucker", "Kein lesbares Bild (gelesen werden PNG, JPEG, TIFF, BMP, WebP und PNM)"},
      {"cut off", png.substr(0, png.size() / 3), "Das Bild ist beschädigt und kann nicht gelesen werden"},
      // 20000 x 20000 pixels would take 400 MB before any scaling.
      {"too large", "P5 20000 20000 255\n" + std::string(64, '\xFF'), "Das Bild ist zu groß (höchstens 60 Megapixel)"},
  };
  for (const Case& c : cases) {
    const PictureReading reading = PictureText(c.bytes);
    EXPECT_FALSE(reading.text) << c.name;
    EXPECT_EQ(reading.error, c.error) << c.name;
  }
}

TEST(PictureText, APictureWithoutTextHasNoText) {
  const std::string white = "P5 300 120 255\n" + std::string(300 * 120, '\xF0');
  const PictureReading reading = PictureText(white);
  EXPECT_EQ(reading.text, std::string()) << reading.error;
}

TEST(PictureText, MissingModelNamesItsPackage) {
  const TempDir empty;
  const PictureReading reading = PictureText(Fixture("label-pack.png"), {}, empty.path().string());
  EXPECT_FALSE(reading.text);
  EXPECT_EQ(reading.error, "Für die Texterkennung fehlt das deutsche Sprachmodell; bitte das Paket "
                           "tesseract-ocr-deu installieren");
}

TEST(PictureText, StoppedReadingGivesNothing) {
  std::stop_source stop;
  stop.request_stop();
  const PictureReading reading = PictureText(Fixture("label-scan.png"), stop.get_token());
  EXPECT_FALSE(reading.text);
  EXPECT_EQ(reading.error, "");
}

TEST(PictureReading, LoadsTheModuleAndRaisesItsFailures) {
  EXPECT_THROW(
      {
        try {
          ReadPictureText("kein Bild", {}, ENUMMERN_PICTURE_MODULE);
        } catch (const AppError& e) {
          EXPECT_STREQ(e.what(), "Kein lesbares Bild (gelesen werden PNG, JPEG, TIFF, BMP, WebP und PNM)");
          throw;
        }
      },
      AppError);
  // A module that is not there is named, with the packages that bring the recognition.
  try {
    ReadPictureText("", {}, "/nonexistent/enummern-picture.so");
    ADD_FAILURE() << "no error";
  } catch (const AppError& e) {
    EXPECT_NE(std::string(e.what()).find("libtesseract5 und tesseract-ocr-deu"), std::string::npos) << e.what();
  }
}

namespace {

// A JPEG of the picture with an EXIF block that gives its orientation, in either byte order.
std::string JpegWithOrientation(PIX* picture, int orientation, bool bigEndian) {
  l_uint8* data = nullptr;
  size_t size = 0;
  EXPECT_EQ(pixWriteMemJpeg(&data, &size, picture, 90, 0), 0);
  std::string jpeg(reinterpret_cast<const char*>(data), size);
  lept_free(data);
  const auto u16 = [&](unsigned v) {
    return bigEndian ? std::string{char(v >> 8), char(v & 0xFF)} : std::string{char(v & 0xFF), char(v >> 8)};
  };
  const auto u32 = [&](unsigned v) { return bigEndian ? u16(0) + u16(v) : u16(v) + u16(0); };
  // One directory with one entry: orientation (0x0112), SHORT, one value.
  const std::string tiff = std::string(bigEndian ? "MM" : "II") + u16(42) + u32(8) + u16(1) + u16(0x0112) + u16(3) +
                           u32(1) + u16(static_cast<unsigned>(orientation)) + u16(0) + u32(0);
  const std::string exif = std::string("Exif\0\0", 6) + tiff;
  const std::string segment = "\xFF\xE1" + std::string{char((exif.size() + 2) >> 8), char((exif.size() + 2) & 0xFF)};
  return jpeg.substr(0, 2) + segment + exif + jpeg.substr(2);
}

} // namespace

TEST(PicturePreparation, ExifOrientationIsReadWhereItIsAndOnlyThere) {
  const Picture scan = Decoded("label-scan.png");
  const std::string little = JpegWithOrientation(scan.get(), 8, false);
  const std::string big = JpegWithOrientation(scan.get(), 6, true);
  struct Case {
    const char* name;
    std::string bytes;
    int orientation;
  };
  const Case cases[] = {
      {"little-endian", little, 8},
      {"big-endian", big, 6},
      {"no EXIF", Fixture("label-phone.jpg"), 1},
      {"PNG", Fixture("label-scan.png"), 1},
      {"value out of range", JpegWithOrientation(scan.get(), 9, true), 1},
      {"cut inside the EXIF block", big.substr(0, 30), 1},
      {"segment longer than the file", std::string("\xFF\xD8\xFF\xE1\xFF\xFF") + "Exif", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExifOrientation(c.bytes), c.orientation) << c.name;
  }
}

// Each orientation names what was done to the upright picture when it was stored; Upright
// undoes it.
TEST(PicturePreparation, UprightUndoesEachOrientation) {
  const Picture upright(pixCreate(3, 2, 8));
  for (l_int32 k = 0; k < 6; ++k) {
    pixSetPixel(upright.get(), k % 3, k / 3, static_cast<l_uint32>(40 * k));
  }
  const auto stored = [&](int orientation) -> Picture {
    PIX* u = upright.get();
    switch (orientation) {
    case 2:
      return Picture(pixFlipLR(nullptr, u));
    case 3:
      return Picture(pixRotate180(nullptr, u));
    case 4:
      return Picture(pixFlipTB(nullptr, u));
    case 5: // mirrored along the main diagonal
    {
      Picture t(pixCreate(2, 3, 8));
      for (l_int32 x = 0; x < 3; ++x) {
        for (l_int32 y = 0; y < 2; ++y) {
          l_uint32 v = 0;
          pixGetPixel(u, x, y, &v);
          pixSetPixel(t.get(), y, x, v);
        }
      }
      return t;
    }
    case 6:
      return Picture(pixRotateOrth(u, 3));
    case 7: {
      const Picture turned(pixRotateOrth(u, 1));
      return Picture(pixFlipTB(nullptr, turned.get()));
    }
    case 8:
      return Picture(pixRotateOrth(u, 1));
    default:
      return Picture(pixCopy(nullptr, u));
    }
  };
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const Picture turned = Upright(stored(orientation), orientation);
    l_int32 same = 0;
    pixEqual(turned.get(), upright.get(), &same);
    EXPECT_TRUE(same) << "orientation " << orientation;
  }
}

TEST(PictureText, APhotoStoredOnItsSideIsReadUpright) {
  const Picture scan = Decoded("label-scan.png");
  const Picture onItsSide(pixRotateOrth(scan.get(), 3));
  const PictureReading reading = PictureText(JpegWithOrientation(onItsSide.get(), 6, true));
  ASSERT_TRUE(reading.text) << reading.error;
  EXPECT_NE(reading.text->find("Citronensäure"), std::string::npos) << *reading.text;
}

// A label photographed on a dark table: the label is the smaller, light part of the picture,
// and its letters stay the ink.
TEST(PictureText, ALabelOnADarkTableIsReadAsItStands) {
  const Picture scan = Decoded("label-scan.png");
  const Picture grey(pixConvertTo8(scan.get(), 0));
  const l_int32 w = pixGetWidth(grey.get()), h = pixGetHeight(grey.get());
  const Picture table(pixCreate(2 * w, 4 * h, 8));
  pixSetAllArbitrary(table.get(), 60);
  pixRasterop(table.get(), w / 2, 2 * h, w, h, PIX_SRC, grey.get(), 0, 0);
  l_uint8* data = nullptr;
  size_t size = 0;
  ASSERT_EQ(pixWriteMemPng(&data, &size, table.get(), 0.0f), 0);
  const std::string png(reinterpret_cast<const char*>(data), size);
  lept_free(data);
  const PictureReading reading = PictureText(png);
  ASSERT_TRUE(reading.text) << reading.error;
  EXPECT_NE(reading.text->find("Citronensäure"), std::string::npos) << *reading.text;
}
