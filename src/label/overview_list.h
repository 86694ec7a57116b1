#pragma once
// Every entry with what the program knows of it, for the overview window: read once, then
// filtered by properties and by a word in any of the six texts as the user types.

#include "browse/lookup.h"
#include "label/additive_filter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace enummern {

struct OverviewRow {
  std::int64_t n = 0; // the entry number, 1..count
  std::string number; // "E120" (Windows-1252, as everywhere in the core)
  std::string name;
  std::string diet; // "nicht vegetarisch", or "" where the properties do not say
  const AdditiveProperties* properties = nullptr;
  std::string searchForm; // all six texts in the search field's form, one line each
};

class OverviewList {
public:
  // Reads every entry of the database; failures raise AppError.
  OverviewList(const LookupSource& db, const Properties& properties);

  const std::vector<OverviewRow>& rows() const { return rows_; }

  // The rows that pass the filter and hold `word` (UTF-8, as typed; blank: any) in one of
  // their texts by the search's rules (case and umlaut spelling do not count), in database
  // order, as indices into rows().
  std::vector<std::size_t> Matching(const AdditiveFilter& filter, std::string_view word) const;

private:
  std::vector<OverviewRow> rows_;
};

// "27 von 345".
std::string CountText(std::size_t shown, std::size_t all);

} // namespace enummern
