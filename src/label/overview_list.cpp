#include "label/overview_list.h"

#include "browse/search_text.h"
#include "db/cp1252.h"
#include "db/entry_reader.h"

namespace enummern {

OverviewList::OverviewList(const LookupSource& db, const Properties& properties) {
  EntryScan scan(db.dataPath, db.indexPath, db.dataFile);
  for (std::int64_t n = 1; n <= db.count; ++n) {
    const IndexRecord slot = scan.Slot(n);
    if (slot.position == 0) {
      continue;
    }
    OverviewRow row;
    row.n = n;
    // Line 1 holds the number in its first six bytes and the name after them.
    const std::string first(scan.FirstLine(slot));
    row.number = first.substr(0, first.find(' '));
    row.name = first.size() > 6 ? first.substr(6) : std::string();
    while (!row.name.empty() && row.name.front() == ' ') {
      row.name.erase(0, 1);
    }
    row.properties = properties.Of(row.number);
    row.diet = row.properties ? DietText(row.properties->diet) : std::string();
    for (std::size_t j = 0; j < slot.lineLengths.size(); ++j) {
      AppendSearchForm(scan.Line(slot, j), row.searchForm);
      row.searchForm += '\n';
    }
    rows_.push_back(std::move(row));
  }
}

std::vector<std::size_t> OverviewList::Matching(const AdditiveFilter& filter, std::string_view word) const {
  const std::optional<std::string> bytes = cp1252::FromUtf8(word);
  if (!bytes) {
    return {}; // a character the code page lacks is in no text
  }
  std::string form = SearchForm(*bytes);
  while (!form.empty() && form.back() == ' ') {
    form.pop_back();
  }
  while (!form.empty() && form.front() == ' ') {
    form.erase(0, 1);
  }
  std::vector<std::size_t> shown;
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    const OverviewRow& row = rows_[k];
    if (filter.Matches(row.properties) && (form.empty() || row.searchForm.find(form) != std::string::npos)) {
      shown.push_back(k);
    }
  }
  return shown;
}

std::string CountText(std::size_t shown, std::size_t all) {
  return std::to_string(shown) + " von " + std::to_string(all);
}

} // namespace enummern
