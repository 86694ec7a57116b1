// Any index and data bytes: reading entries through their slots, and the search's walk over
// the same files, fail only with AppError and never show more than a slot allows.

#include "fuzz_support.h"

#include "browse/browser.h"
#include "db/app_error.h"
#include "db/entry_reader.h"
#include "db/records.h"

#include <algorithm>

using namespace enummern;
using namespace enummern::fuzz;

namespace {

class QuietView : public EntryView {
public:
  void SetDataCaption(const std::string&) override {}
  void SetCounter(std::int64_t n, std::int64_t maxnr) override { FUZZ_CHECK(n >= 1 && n <= maxnr); }
  void SetField(Field, const std::string& text) override { FUZZ_CHECK(text.size() <= 2 * 255); }
  void Beep() override {}
  void Notice(const std::string&) override {}
  void FocusSearchField() override {}
};

void CheckEntry(const Entry& e) {
  FUZZ_CHECK(e.number.size() <= 6);
  FUZZ_CHECK(e.number.empty() || e.number.back() != ' ');
  FUZZ_CHECK(e.name.size() <= 249);
  FUZZ_CHECK(e.name.empty() || e.name.back() != ' ');
  for (const std::string* field : {&e.origin, &e.use, &e.products, &e.effects}) {
    // A "|" grows into CR LF; nothing else adds bytes.
    FUZZ_CHECK(field->size() <= 2 * 255);
    FUZZ_CHECK(field->empty() || (field->front() != ' ' && field->back() != ' '));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  InputCutter in(bytes, size);
  const std::uint16_t indexSize = in.Number16();
  const std::uint8_t entryPick = in.Byte();
  const std::string_view searchText = in.Take(in.Byte() % 8);
  const std::string_view index = in.Take(indexSize);
  const std::string_view data = in.Rest();

  static const std::string dat = ScratchFile("KXB.dat");
  static const std::string idx = ScratchFile("KXB.idx");
  WriteBytes(dat, data);
  WriteBytes(idx, index);

  const std::int64_t slots = static_cast<std::int64_t>(index.size()) / kSlotSize - 1;
  const std::int64_t picks[] = {0, 1, 2, slots, slots + 1, entryPick, -static_cast<std::int64_t>(entryPick % 3)};
  for (const std::int64_t n : picks) {
    try {
      if (const auto entry = ReadEntry(dat, idx, n)) {
        CheckEntry(*entry);
      }
    } catch (const AppError&) {
    }
  }

  // The search walks every slot up to the entry count; the window takes it from the index length.
  if (index.size() % kSlotSize == 0 && slots >= 1) {
    QuietView view;
    Browser browser(view);
    browser.Open({dat, idx}, std::min<std::int64_t>(slots, kMaxEntries), 1);
    try {
      browser.Search(std::string(searchText.empty() ? std::string_view("E") : searchText));
      FUZZ_CHECK(browser.searchPosition() >= 1 && browser.searchPosition() <= browser.count());
      FUZZ_CHECK(browser.current() == browser.searchPosition());
    } catch (const AppError&) {
    }
  }
  return 0;
}
