// Any pasted label text (UTF-8, Windows-1252 or neither): the text made plain is code-page text
// without control characters but tab and line ends; the reader reports only what its database
// holds, each once, and unknown numbers in the database's form; the number reader agrees with
// the look-up's number form.

#include "fuzz_support.h"

#include "browse/lookup.h"
#include "browse/number_text.h"
#include "db/cp1252.h"
#include "label/label_reader.h"
#include "label/label_text.h"

#include <algorithm>

using namespace enummern;
using namespace enummern::fuzz;

namespace {

// First lines with what the reader treats specially: groups by range and by a number without
// its letter, names in brackets and lists, names that begin other names, hyphenated names.
const LabelReader& Reader() {
  static const LabelReader reader = [] {
    const char* const lines[][2] = {
        {"E120", "Echtes Karmin (Karmin, Cochenille, Karmins\xE4ure)"},
        {"E150a", "Zuckerkul\xF6r (Zuckercouleur)"},
        {"E150c", "Ammoniak-Zuckerkul\xF6r"},
        {"E150d", "Ammonsulfit-Zuckerkul\xF6r"},
        {"E160b", "Annatto, Bixin, Norbixin (Annatto-Bixin, Annatto-Norbixin)"},
        {"E220", "Schwefeldioxid"},
        {"E224", "Kaliummetabisulfit (Kaliumdisulfit)"},
        {"E228", "Kaliumhydrogensulfit"},
        {"E250", "Natriumnitrit"},
        {"E270", "Milchs\xE4ure"},
        {"E322", "Lecithine (z. B. Sojalecithin)"},
        {"E330", "Citronens\xE4ure (Zitronens\xE4ure)"},
        {"E331", "Natriumcitrate"},
        {"E414", "Gummi arabicum (Akaziengummi)"},
        {"E415", "Xanthan (Xanthangummi)"},
        {"E450", "Diphosphate"},
        {"E451", "Triphosphate"},
        {"E470b", "Magnesiumsalze von Speisefetts\xE4uren (Magnesiumstearat)"},
        {"E471", "Mono- und Diglyceride von Speisefetts\xE4uren"},
        {"E472b", "Milchs\xE4ureester von Mono- und Diglyceriden"},
        {"E512", "Zinn(II)-chlorid"},
        {"E950", "Acesulfam K (Acesulfam-Kalium)"},
        {"E951", "Aspartam"},
        {"E960a", "Steviolglycoside aus Stevia"},
        {"E960d", "Glucosylierte Steviolglycoside"},
        {"E962", "Aspartam-Acesulfam-Salz (Aspartam-Acesulfamsalz)"},
        {"E1520", "Propan-1,2-diol (Propylenglycol)"},
    };
    std::vector<EntryHead> heads;
    for (const auto& [number, name] : lines) {
      heads.push_back({static_cast<std::int64_t>(heads.size() + 1), number, name});
    }
    return LabelReader(heads);
  }();
  return reader;
}

bool IsShownNumber(std::string_view n) {
  if (n.size() < 4 || n[0] != 'E') {
    return false;
  }
  std::size_t k = 1;
  while (k < n.size() && n[k] >= '0' && n[k] <= '9') {
    ++k;
  }
  return k >= 4 && k <= 5 && (k == n.size() || (k + 1 == n.size() && n[k] >= 'a' && n[k] <= 'z'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);

  const std::string plain = LabelText(text);
  FUZZ_CHECK(plain.size() <= text.size());
  FUZZ_CHECK(std::none_of(plain.begin(), plain.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F || u == 0xAD;
  }));

  const IngredientFinds finds = Reader().Read(text);
  for (std::size_t k = 0; k < finds.additives.size(); ++k) {
    const EntryHead& head = finds.additives[k];
    FUZZ_CHECK(std::count(finds.additives.begin(), finds.additives.end(), head) == 1);
    const std::vector<EntryHead> members = Reader().Members(head);
    FUZZ_CHECK(!members.empty());
    FUZZ_CHECK(std::all_of(members.begin(), members.end(), [](const EntryHead& m) { return m.n >= 1; }));
    FUZZ_CHECK((head.n == 0) == (members.size() > 1));
  }
  for (const std::string& number : finds.unknownNumbers) {
    FUZZ_CHECK(IsShownNumber(number));
    FUZZ_CHECK(std::count(finds.unknownNumbers.begin(), finds.unknownNumbers.end(), number) == 1);
  }
  for (const std::string& part : finds.unread) {
    // "Class: part", in the label's own words.
    FUZZ_CHECK(part.find(": ") != std::string::npos && part.size() > part.find(": ") + 2);
    FUZZ_CHECK(part.size() <= plain.size() + 2);
  }

  // The number reader: wherever it reads a number, the look-up reads the same.
  for (std::size_t at = 0; at < std::min<std::size_t>(text.size(), 64); ++at) {
    if (const std::optional<NumberText> read = ReadNumberText(text, at, true)) {
      FUZZ_CHECK(read->end > at && read->end <= text.size());
      FUZZ_CHECK(IsShownNumber(read->number));
      FUZZ_CHECK(NumberForm(text.substr(at, read->end - at)) == read->number);
    }
  }
  return 0;
}
