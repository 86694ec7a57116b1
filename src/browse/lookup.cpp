#include "browse/lookup.h"

#include "browse/export_report.h"
#include "browse/number_text.h"
#include "browse/search_text.h"
#include "db/cp1252.h"
#include "db/entry_reader.h"

namespace enummern {
namespace {

// Calls visit(n, line1) for every entry with a position, front to back, until it says stop.
template <typename Visit> void ForEachFirstLine(const LookupSource& db, Visit visit) {
  EntryScan scan(db.dataPath, db.indexPath, db.dataFile);
  for (std::int64_t n = 1; n <= db.count; ++n) {
    const IndexRecord slot = scan.Slot(n);
    if (slot.position != 0 && !visit(n, scan.FirstLine(slot))) {
      return;
    }
  }
}

EntryHead Head(std::int64_t n, std::string_view line1) {
  Entry split;
  SplitFirstLine(line1, split);
  return EntryHead{n, std::move(split.number), std::move(split.name)};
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

std::string NumberForm(std::string_view text) {
  // Pasted numbers come with blanks and line ends around them: " E330\n".
  const std::size_t from = text.find_first_not_of(" \t\r\n\xA0");
  if (from == std::string_view::npos) {
    return std::string(text);
  }
  const std::string_view number = text.substr(from, text.find_last_not_of(" \t\r\n\xA0") + 1 - from);
  const std::optional<NumberText> read = ReadNumberText(number, 0, true);
  return read && read->end == number.size() ? read->number : std::string(text);
}

NumberAnswer LookUpNumber(const LookupSource& db, std::string_view number) {
  const std::string wanted = cp1252::Upper(number);
  // Only a number that ends in a digit can lack its letter.
  const bool mayLackLetter = !wanted.empty() && wanted.back() >= '0' && wanted.back() <= '9';
  NumberAnswer answer;
  std::int64_t found = 0;
  ForEachFirstLine(db, [&](std::int64_t n, std::string_view line1) {
    EntryHead head = Head(n, line1);
    const std::string have = cp1252::Upper(head.number);
    if (have == wanted) {
      found = n;
      return false;
    }
    if (mayLackLetter && have.size() > wanted.size() && have.starts_with(wanted) &&
        have.find_first_of("0123456789", wanted.size()) == std::string::npos) {
      answer.withLetter.push_back(std::move(head));
    }
    return true;
  });
  if (found != 0) {
    answer.withLetter.clear();
    answer.entry = ReadEntry(db.dataPath, db.indexPath, found, db.dataFile);
  }
  return answer;
}

std::vector<EntryHead> FullTextEntries(const LookupSource& db, std::string_view word) {
  LineMatcher matcher(SearchForm(word));
  EntryScan scan(db.dataPath, db.indexPath, db.dataFile);
  std::vector<EntryHead> heads;
  for (std::int64_t n = 1; n <= db.count; ++n) {
    const IndexRecord slot = scan.Slot(n);
    if (slot.position == 0) {
      continue;
    }
    // A word is looked for within a line, never across two.
    for (std::size_t j = 0; j < slot.lineLengths.size(); ++j) {
      if (matcher.Matches(scan.Line(slot, j))) {
        heads.push_back(Head(n, scan.FirstLine(slot)));
        break;
      }
    }
  }
  return heads;
}

std::string EntryReport(const Entry& entry, const std::string& title) {
  ReportSource source;
  source.title = title;
  source.entry = entry;
  return ExportReport(WithStandardCaptions(std::move(source)));
}

} // namespace enummern
