#pragma once
// The current entry and the continuing search: showing entry n, stepping by one and by ten
// with wrap-around, jumping to the ends, the scroll bar, and the search from hit to hit.
// Failures while reading raise AppError; the window reports them and ends the program.

#include "browse/entry_view.h"
#include "db/binary_file.h"
#include "db/database_paths.h"

#include <cstdint>
#include <string>

namespace enummern {

class Browser {
public:
  explicit Browser(EntryView& view) : view_(view) {}

  // Takes the opened database: its files, its number of entries, and the entry to show first.
  // A restored entry that is no entry number (below 1, past the end, not a number) gives 1; a
  // fraction counts as its whole part (the program writes none). Shows nothing; the search
  // starts afresh. `dataFile` is the data file as the opening found it: every read checks that
  // it is still that file (a default one: no check).
  void Open(DatabasePaths paths, std::int64_t count, double restoredEntry, FileIdentity dataFile = {});

  std::int64_t count() const { return count_; }
  // The files it reads: the index is the one the opening chose.
  const DatabasePaths& paths() const { return paths_; }
  // The data file as the opening found it, for the look-ups beside the browser (the label
  // check) that must read the same file.
  const FileIdentity& dataFile() const { return dataFile_; }
  // The entry on display: every operation that shows an entry leaves it here.
  std::int64_t current() const { return current_; }
  // The continuing search: the last search text in its search form, the entry it examined
  // last (0: start at entry 1), and the hit it falls back to when no further one comes.
  const std::string& searchText() const { return searchText_; }
  std::int64_t searchPosition() const { return searchPosition_; }
  std::int64_t searchRestart() const { return searchRestart_; }

  // Shows entry n: beeps and changes nothing when n is 0 or past the last entry; keeps the
  // fields when the entry's slot has no position. Moves neither the current entry nor the
  // search.
  void ShowEntry(std::int64_t n);

  // Each resets the search state, moves the current entry and shows it.
  void Back1();
  void Back10();
  void Next1();
  void Next10();
  void Home();
  void End();

  // The scroll bar moved to value: shows it and leaves the search state alone.
  void ScrollTo(std::int64_t value);

  // The search button: `text` is the search field's text (Windows-1252); an E-number in any
  // form the terminal takes finds that number ("E 160" finds E160a, E160b ...). `representable` is
  // false when the field holds a character the code page lacks: such a text can match no
  // entry, but the search still runs its course, even when nothing of the text is left.
  void Search(const std::string& text, bool representable = true);
  // Any change of the search field's text starts the search afresh.
  void ResetSearch();

private:
  void Step(std::int64_t target);
  // `isNumber`: s is an E-number (FieldNumber's form), matched as a number, not as text.
  void FindNext(const std::string& s, bool representable, bool isNumber);

  EntryView& view_;
  DatabasePaths paths_;
  FileIdentity dataFile_;
  std::int64_t count_ = 0;
  std::int64_t current_ = 0;
  std::string searchText_;
  std::int64_t searchPosition_ = 0;
  std::int64_t searchRestart_ = 1;
};

} // namespace enummern
