#include "browse/browser.h"

#include "browse/search_text.h"
#include "db/app_error.h"
#include "db/entry_reader.h"

namespace enummern {
namespace {

constexpr const char* kNoHit = "  Keinen Eintrag gefunden.  ";
constexpr const char* kNoFurtherHit = "  Kein weiterer Eintrag vorhanden.  ";
constexpr const char* kEmptySearch = "  Bitte E-Nummer oder Such-Begriff eingeben!  ";

} // namespace

void Browser::SetDatabase(std::string dataPath, std::string indexPath) {
  dat_ = std::move(dataPath);
  idx_ = std::move(indexPath);
}

void Browser::ShowEntry(std::int64_t n) {
  if (n < 1 || n > MAXNR) {
    view_.Beep();
    return;
  }
  view_.SetDataCaption("Eintrag:");
  view_.SetCounter(n, MAXNR);
  const auto entry = ReadEntry(dat_, idx_, n);
  if (!entry) {
    return;
  }
  view_.SetField(Field::ENr, entry->ENr);
  view_.SetField(Field::Name, entry->Name);
  view_.SetField(Field::Herk, entry->Herk);
  view_.SetField(Field::Verw, entry->Verw);
  view_.SetField(Field::Prod, entry->Prod);
  view_.SetField(Field::Ausw, entry->Ausw);
}

void Browser::Step(std::int64_t target) {
  SUCHNR = 0;
  FUNDNR = 1;
  AKTNR = target;
  ShowEntry(AKTNR);
}

// The wrap jumps to the far end, it is no remainder: ten on from MAXNR-3 gives 1.
void Browser::Next1() {
  Step(AKTNR + 1 > MAXNR ? 1 : AKTNR + 1);
}
void Browser::Next10() {
  Step(AKTNR + 10 > MAXNR ? 1 : AKTNR + 10);
}
void Browser::Back1() {
  Step(AKTNR - 1 < 1 ? MAXNR : AKTNR - 1);
}
void Browser::Back10() {
  Step(AKTNR - 10 < 1 ? MAXNR : AKTNR - 10);
}
void Browser::Home() {
  Step(1);
}
void Browser::Ende() {
  Step(MAXNR);
}

void Browser::ScrollTo(std::int64_t value) {
  AKTNR = value;
  ShowEntry(AKTNR);
}

void Browser::ResetSearch() {
  SUCHNR = 0;
  FUNDNR = 1;
}

void Browser::Search(const std::string& text, bool representable) {
  if (text.empty()) {
    view_.Beep();
    view_.Notice(kEmptySearch);
    view_.FocusSearchField();
    return;
  }
  // Blanks are part of the search text: it is not trimmed.
  const std::string upper = SearchForm(text);
  if (upper != TA) {
    ResetSearch();
  }
  FindNext(upper, representable);
  TA = upper;
}

void Browser::FindNext(const std::string& s, bool representable) {
  bool hit = false;
  {
    FirstLineScan scan(dat_, idx_);
    LineMatcher matcher(s);
    bool captionSet = false;
    while (++SUCHNR <= MAXNR) {
      if (!captionSet) {
        view_.SetDataCaption("Suche:");
        captionSet = true;
      }
      view_.SetCounter(SUCHNR, MAXNR);
      // A slot without a position fails here too: no read can start at position 0.
      const std::string_view line = scan.FirstLine(scan.Slot(SUCHNR));
      if (representable && matcher.Matches(line)) {
        hit = true;
        break;
      }
    }
  }
  if (!hit) {
    SUCHNR = FUNDNR;
    view_.FocusSearchField();
    view_.Notice(FUNDNR == 1 ? kNoHit : kNoFurtherHit);
  }
  ShowEntry(SUCHNR);
  FUNDNR = SUCHNR;
  AKTNR = SUCHNR;
}

} // namespace enummern
