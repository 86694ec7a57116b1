#pragma once
// Reading one entry through its index slot.

#include "db/binary_file.h"
#include "db/records.h"

#include <optional>
#include <string>
#include <string_view>

namespace enummern {

// Slot n of the open index file; n is not checked against the number of entries.
IndexRecord ReadIndexRecord(const InputFile& index, std::int64_t n);
// len bytes of the data file from the 1-based pos, decoded. len 0 gives "".
std::string ReadText(const InputFile& data, std::int64_t pos, std::size_t len);
// Every "|" becomes CR LF followed by `spaces` blanks.
std::string ExpandBreaks(std::string_view text, int spaces);

// The parts of line 1: the number is its first six characters, the name the rest; both without
// trailing blanks. A line shorter than six characters is an invalid argument.
void SplitFirstLine(std::string_view line1, Entry& entry);

// What a line stored as a lone "-" shows.
inline constexpr std::string_view kNoEntryText = "* KEIN EINTRAG *";

// Lines 2 to 5 as shown: blanks trimmed, a lone "-" becomes kNoEntryText, "|" breaks.
std::string PrepareLine(std::string_view line);

// The readers below take the identity the data file had when the database was opened (a default
// one: no check). A data file that is another one now, or changed, is "Datei '…' wurde seit dem
// Programmstart geändert!": the index's positions belong to the file as it was.
// Each read checks the index against the data file where it touches the file anyway: line 1
// starts right after a line end and is an entry line, and every line read ends in CR LF where
// the slot's length says (a length of 255 may stand for a longer line). A slot that fails this,
// or sends a read past the end of either file or to a negative position, is "Datei '…' ist
// fehlerhaft!" with the index named, of kind IndexFaulty: the index is not the data file's.

// Walks the entries front to back, for the search and the look-ups: both files stay open, and
// the slots and lines come out of large block reads instead of one read each.
class EntryScan {
public:
  EntryScan(const std::string& dataPath, const std::string& indexPath, const FileIdentity& dataFile = {});
  EntryScan(const EntryScan&) = delete;
  EntryScan& operator=(const EntryScan&) = delete;

  // Slot n; past the end of the index, the index is faulty.
  IndexRecord Slot(std::int64_t n);
  // Line j (0 to 4) of the entry the slot describes, decoded, as stored (not split, not
  // trimmed). A slot without an entry (position 0) has no line: "Ungültige Datensatznummer".
  // Valid until the next call.
  std::string_view Line(const IndexRecord& slot, std::size_t j);
  std::string_view FirstLine(const IndexRecord& slot) { return Line(slot, 0); }

private:
  std::string indexPath_;
  InputFile data_;
  InputFile index_;
  ReadAheadReader slots_;
  ReadAheadReader lines_;
  std::string line_;
};

// Whether the slot describes the data file, by the checks of a read; a slot without an entry
// does. Raises only when the data file cannot be read.
bool SlotFitsData(const InputFile& data, const IndexRecord& rec);

// Entry n, or nothing when its slot's position is 0. Opens and closes both files itself.
std::optional<Entry> ReadEntry(const std::string& dataPath, const std::string& indexPath, std::int64_t n,
                               const FileIdentity& dataFile = {});

} // namespace enummern
