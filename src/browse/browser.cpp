#include "browse/browser.h"

#include "browse/search_field.h"
#include "browse/search_text.h"
#include "db/app_error.h"
#include "db/entry_reader.h"

namespace enummern {
namespace {

constexpr const char* kNoHit = "  Keinen Eintrag gefunden.  ";
constexpr const char* kNoFurtherHit = "  Kein weiterer Eintrag vorhanden.  ";
constexpr const char* kEmptySearch = "  Bitte E-Nummer oder Such-Begriff eingeben!  ";

} // namespace

void Browser::Open(DatabasePaths paths, std::int64_t count, double restoredEntry, FileIdentity dataFile) {
  paths_ = std::move(paths);
  dataFile_ = dataFile;
  count_ = count;
  // Written so that a NaN fails the test too.
  const bool valid = restoredEntry >= 1 && restoredEntry <= static_cast<double>(count);
  current_ = valid ? static_cast<std::int64_t>(restoredEntry) : 1;
  searchText_.clear();
  ResetSearch();
}

void Browser::ShowEntry(std::int64_t n) {
  if (n < 1 || n > count_) {
    view_.Beep();
    return;
  }
  view_.SetDataCaption("Eintrag:");
  view_.SetCounter(n, count_);
  const auto entry = ReadEntry(paths_.data, paths_.index, n, dataFile_);
  if (!entry) {
    return;
  }
  view_.SetField(Field::Number, entry->number);
  view_.SetField(Field::Name, entry->name);
  view_.SetField(Field::Origin, entry->origin);
  view_.SetField(Field::Use, entry->use);
  view_.SetField(Field::Products, entry->products);
  view_.SetField(Field::Effects, entry->effects);
}

void Browser::Step(std::int64_t target) {
  searchPosition_ = 0;
  searchRestart_ = 1;
  current_ = target;
  ShowEntry(current_);
}

// The wrap jumps to the far end, it is no remainder: ten on from the third last gives 1.
void Browser::Next1() {
  Step(current_ + 1 > count_ ? 1 : current_ + 1);
}
void Browser::Next10() {
  Step(current_ + 10 > count_ ? 1 : current_ + 10);
}
void Browser::Back1() {
  Step(current_ - 1 < 1 ? count_ : current_ - 1);
}
void Browser::Back10() {
  Step(current_ - 10 < 1 ? count_ : current_ - 10);
}
void Browser::Home() {
  Step(1);
}
void Browser::End() {
  Step(count_);
}

void Browser::ScrollTo(std::int64_t value) {
  current_ = value;
  ShowEntry(current_);
}

void Browser::ResetSearch() {
  searchPosition_ = 0;
  searchRestart_ = 1;
}

void Browser::Search(const std::string& text, bool representable) {
  // A field of characters the code page lacks is not empty, though nothing of it is left.
  if (text.empty() && representable) {
    view_.Beep();
    view_.Notice(kEmptySearch);
    view_.FocusSearchField();
    return;
  }
  // An E-number in any of its forms ("E 471" as labels print it) is looked for as that number;
  // any other text is searched as it stands, blanks included: it is not trimmed.
  const std::optional<std::string> number = representable ? FieldNumber(text) : std::nullopt;
  const std::string upper = SearchForm(number ? *number : text);
  if (upper != searchText_) {
    ResetSearch();
  }
  FindNext(upper, representable, number.has_value());
  searchText_ = upper;
}

void Browser::FindNext(const std::string& s, bool representable, bool isNumber) {
  bool hit = false;
  {
    EntryScan scan(paths_.data, paths_.index, dataFile_);
    LineMatcher matcher(s);
    bool captionSet = false;
    while (++searchPosition_ <= count_) {
      if (!captionSet) {
        view_.SetDataCaption("Suche:");
        captionSet = true;
      }
      view_.SetCounter(searchPosition_, count_);
      // A slot without a position fails here too: no read can start at position 0.
      const std::string_view line = scan.FirstLine(scan.Slot(searchPosition_));
      if (representable && (isNumber ? HoldsNumber(line, s) : matcher.Matches(line))) {
        hit = true;
        break;
      }
    }
  }
  if (!hit) {
    searchPosition_ = searchRestart_;
    view_.FocusSearchField();
    view_.Notice(searchRestart_ == 1 ? kNoHit : kNoFurtherHit);
  }
  ShowEntry(searchPosition_);
  searchRestart_ = searchPosition_;
  current_ = searchPosition_;
}

} // namespace enummern
