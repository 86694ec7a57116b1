// Any first line and search text: the search form is a byte-by-byte mapping (so every piece
// of a line is found in it), it is idempotent, the matcher the search walks with answers as the
// plain comparison of search forms, and the search field's transliteration leaves none of the
// seven characters behind.

#include "fuzz_support.h"

#include "browse/search_field.h"
#include "browse/search_text.h"

#include <algorithm>

using namespace enummern;
using namespace enummern::fuzz;

namespace {

constexpr char16_t kReplaced[] = {u'\u00C4', u'\u00D6', u'\u00DC', u'\u00E4', u'\u00F6', u'\u00FC', u'\u00DF'};

bool IsReplaced(char16_t c) {
  return std::find(std::begin(kReplaced), std::end(kReplaced), c) != std::end(kReplaced);
}

void CheckTransliteration(std::u16string_view text) {
  const auto out = TransliterateField(text);
  const auto count = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsReplaced));
  if (!out) {
    FUZZ_CHECK(count == 0);
    return;
  }
  FUZZ_CHECK(count > 0);
  FUZZ_CHECK(std::none_of(out->begin(), out->end(), IsReplaced));
  FUZZ_CHECK(out->size() == text.size() + count);
  // The field's change handler runs again on the new text and must find nothing to do.
  FUZZ_CHECK(!TransliterateField(*out));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  InputCutter in(bytes, size);
  const std::string_view search = in.Take(in.Byte() % 32);
  const std::string_view line = in.Rest();
  const std::uint16_t cut = static_cast<std::uint16_t>(search.empty() ? 0 : static_cast<unsigned char>(search[0]));

  const std::string form = SearchForm(line);
  FUZZ_CHECK(form.size() >= line.size() && form.size() <= 2 * line.size());
  FUZZ_CHECK(SearchForm(form) == form);
  // Any piece of the line is found in it, whatever its case, by the plain rule and by the matcher.
  const std::size_t from = line.empty() ? 0 : cut % line.size();
  const std::string piece = SearchForm(line.substr(from, search.size()));
  FUZZ_CHECK(LineMatches(line, piece));
  FUZZ_CHECK(LineMatcher(piece).Matches(line));
  // A matcher kept over many lines, as the search keeps it, answers for each line as the plain
  // rule does: nothing of an earlier line stays in its buffer.
  const std::string text = SearchForm(search);
  LineMatcher matcher(text);
  const bool hit = LineMatches(line, text);
  FUZZ_CHECK(hit == (form.find(text) != std::string::npos));
  FUZZ_CHECK(matcher.Matches(line) == hit);
  FUZZ_CHECK(matcher.Matches(search));
  FUZZ_CHECK(matcher.Matches(line) == hit);
  // The text as typed, not in its search form: the matcher still answers as the plain rule.
  LineMatcher raw(search);
  FUZZ_CHECK(raw.Matches(line) == LineMatches(line, search));

  std::string appended = "x";
  AppendSearchForm(line, appended);
  FUZZ_CHECK(appended == "x" + form);

  // The same bytes as the search field's UTF-16 text.
  std::u16string field;
  for (std::size_t k = 0; k + 1 < size; k += 2) {
    field += static_cast<char16_t>(bytes[k] | bytes[k + 1] << 8);
  }
  CheckTransliteration(field);
  // And the line's bytes taken one by one as Latin-1 characters, where the umlauts are common.
  std::u16string latin(line.size(), u'\0');
  std::transform(line.begin(), line.end(), latin.begin(), [](char c) { return static_cast<unsigned char>(c); });
  CheckTransliteration(latin);
  return 0;
}
