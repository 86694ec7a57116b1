#include "picture/picture_text.h"

#include "picture/picture_preparation.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

#include <memory>
#include <sys/stat.h>

#ifndef ENUMMERN_TESSDATA_DIR
#define ENUMMERN_TESSDATA_DIR "/usr/share/tesseract-ocr/5/tessdata"
#endif

namespace enummern::picture {
namespace {

// Tesseract is told the resolution the prepared letters stand for, so it estimates none and
// says nothing about it.
constexpr const char* kResolution = "300";

bool HasModel(const std::string& folder) {
  struct stat st {};
  return ::stat((folder + "/deu.traineddata").c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Asked by Tesseract between words: true ends the reading.
bool Stopped(void* stop, int /*words*/) {
  return static_cast<const std::stop_token*>(stop)->stop_requested();
}

// Tesseract's lines without the blanks at their ends and without blank lines before, after or
// more than one between paragraphs.
std::string Tidy(std::string_view text) {
  std::string out;
  std::size_t blankLines = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\f')) {
      line.remove_suffix(1);
    }
    if (line.empty()) {
      ++blankLines;
      continue;
    }
    if (!out.empty()) {
      out += blankLines > 0 ? "\n\n" : "\n";
    }
    blankLines = 0;
    out += line;
  }
  return out;
}

struct TesseractEnd {
  void operator()(tesseract::TessBaseAPI* api) const {
    api->End();
    delete api;
  }
};

} // namespace

std::string ModelFolder() {
  return ENUMMERN_TESSDATA_DIR;
}

PictureReading PictureText(std::string_view bytes, std::stop_token stop, const std::string& modelFolder) {
  PictureReading reading;
  if (!HasModel(modelFolder)) {
    reading.error = "Für die Texterkennung fehlt das deutsche Sprachmodell; bitte das Paket " +
                    std::string(kModelPackage) + " installieren";
    return reading;
  }
  const Picture picture = DecodePicture(bytes, reading.error);
  if (!picture || stop.stop_requested()) {
    return reading;
  }
  const Picture prepared = PreparePicture(picture.get());
  if (!prepared) {
    reading.error = "Das Bild hat ein Farbformat, das nicht gelesen werden kann";
    return reading;
  }
  if (stop.stop_requested()) {
    return reading;
  }
  const std::unique_ptr<tesseract::TessBaseAPI, TesseractEnd> api(new tesseract::TessBaseAPI);
  if (api->Init(modelFolder.c_str(), "deu", tesseract::OEM_LSTM_ONLY) != 0) {
    reading.error = "Das deutsche Sprachmodell der Texterkennung ist beschädigt; bitte das Paket " +
                    std::string(kModelPackage) + " neu installieren";
    return reading;
  }
  api->SetVariable("debug_file", "/dev/null");
  api->SetVariable("user_defined_dpi", kResolution);
  // One block of text: an ingredient list is a paragraph, and the automatic layout takes a
  // tilted or narrow one apart into columns and drops lines.
  api->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
  api->SetImage(prepared.get());
  tesseract::ETEXT_DESC monitor;
  monitor.cancel = Stopped;
  monitor.cancel_this = &stop;
  const int failed = api->Recognize(&monitor);
  if (stop.stop_requested()) {
    return reading;
  }
  // A picture Tesseract finds nothing in fails its recognition: no text.
  const std::unique_ptr<char[]> text(failed == 0 ? api->GetUTF8Text() : nullptr);
  reading.text = Tidy(text ? std::string_view(text.get()) : std::string_view());
  return reading;
}

} // namespace enummern::picture
