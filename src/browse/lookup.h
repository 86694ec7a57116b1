#pragma once
// Look-ups over the whole database for callers without a window: the entry with a given
// E-number, the entries whose first line (or any line) holds a word, and all entries in order.
// Windows-1252 texts; failures while reading raise AppError.

#include "db/binary_file.h"
#include "db/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enummern {

// An open database as OpenDatabase leaves it: both files and the entry count (MAXNR).
struct LookupSource {
  std::string dataPath;
  std::string indexPath;
  std::int64_t count = 0;
  FileIdentity dataFile; // as the opening found it; a default one: not checked
};

// Line 1 of one entry, split as the window shows it.
struct EntryHead {
  std::int64_t n = 0; // the entry's number, 1..count
  std::string number;
  std::string name;

  bool operator==(const EntryHead&) const = default;
};

// Every entry in database order; slots without a position are left out.
std::vector<EntryHead> ListEntries(const LookupSource& db);

// The entries whose line 1 contains `word` by the search field's rules (upper case, umlauts
// and ß in two letters). An empty word matches every entry.
std::vector<EntryHead> SearchEntries(const LookupSource& db, std::string_view word);

// The forms people and labels write an E-number in, made the database's: "e330", "E 330",
// "E-330", " 330\n" and "330" => "E330"; "e 160a", "E 160 A" and "E160a(i)" => "E160a". Any
// other text comes back unchanged.
std::string NumberForm(std::string_view text);

// An E-number as asked for, upper and lower case alike by the code page: the first entry with
// it, or, when there is none and the number was given without its letter, the entries whose
// number is it plus letters ("E160" => E160a, E160b ...).
struct NumberAnswer {
  std::optional<Entry> entry;
  std::vector<EntryHead> withLetter;
};
NumberAnswer LookUpNumber(const LookupSource& db, std::string_view number);

// The entries any of whose five lines contains `word` by the search field's rules.
std::vector<EntryHead> FullTextEntries(const LookupSource& db, std::string_view word);

// The export window's report of an entry: standard captions under the main window's title
// (with its outer blanks), CR LF line ends.
std::string EntryReport(const Entry& entry, const std::string& title);

} // namespace enummern
