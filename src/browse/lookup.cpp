#include "browse/lookup.h"

#include "browse/export_report.h"
#include "browse/search_text.h"
#include "db/cp1252.h"
#include "db/entry_reader.h"

namespace enummern {
namespace {

// Calls visit(n, line1) for every entry with a position, front to back, until it says stop.
template <typename Visit> void ForEachFirstLine(const LookupSource& db, Visit visit) {
  FirstLineScan scan(db.dataPath, db.indexPath);
  for (std::int64_t n = 1; n <= db.count; ++n) {
    const IndexRecord slot = scan.Slot(n);
    if (slot.Pos != 0 && !visit(n, scan.FirstLine(slot))) {
      return;
    }
  }
}

EntryHead Head(std::int64_t n, std::string_view line1) {
  Entry split;
  SplitFirstLine(line1, split);
  return EntryHead{n, std::move(split.ENr), std::move(split.Name)};
}

} // namespace

std::vector<EntryHead> ListEntries(const LookupSource& db) {
  std::vector<EntryHead> heads;
  ForEachFirstLine(db, [&](std::int64_t n, std::string_view line1) {
    heads.push_back(Head(n, line1));
    return true;
  });
  return heads;
}

std::vector<EntryHead> SearchEntries(const LookupSource& db, std::string_view word) {
  LineMatcher matcher(SearchForm(word));
  std::vector<EntryHead> heads;
  ForEachFirstLine(db, [&](std::int64_t n, std::string_view line1) {
    if (matcher.Matches(line1)) {
      heads.push_back(Head(n, line1));
    }
    return true;
  });
  return heads;
}

std::optional<Entry> FindByNumber(const LookupSource& db, std::string_view number) {
  const std::string wanted = cp1252::Upper(number);
  std::int64_t found = 0;
  ForEachFirstLine(db, [&](std::int64_t n, std::string_view line1) {
    if (cp1252::Upper(Head(n, line1).ENr) == wanted) {
      found = n;
      return false;
    }
    return true;
  });
  if (found == 0) {
    return std::nullopt;
  }
  return ReadEntry(db.dataPath, db.indexPath, found);
}

std::string EntryReport(const Entry& entry, const std::string& title) {
  ReportSource source;
  source.title = title;
  source.ENr = entry.ENr;
  source.Name = entry.Name;
  source.Herk = entry.Herk;
  source.Verw = entry.Verw;
  source.Prod = entry.Prod;
  source.Ausw = entry.Ausw;
  return ExportReport(WithStandardCaptions(std::move(source)));
}

} // namespace enummern
