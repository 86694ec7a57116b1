#pragma once
// Opening the database at start: the data file must exist, the index must belong to it
// (its header holds the data file's length), and the index length gives the entry count.

#include "db/binary_file.h"

#include <cstdint>
#include <functional>
#include <string>

namespace enummern {

// The messages the opening reports, each naming the file concerned.
std::string MsgDataMissing(const std::string& dataPath);            // "  Datenbank  ''…''  nicht gefunden!  "
std::string MsgCannotOpen(const std::string& path);                 // "Kann '…' nicht öffnen!"
std::string MsgIndexFaulty(const std::string& indexPath);           // "Datei '…' ist fehlerhaft!"
std::string MsgIndexStale(const std::string& indexPath);            // stale index that could not be rebuilt
std::string MsgIndexFaultyNotRebuilt(const std::string& indexPath); // faulty, and the build failed
std::string MsgDataTooLarge(const std::string& dataPath);           // "Datei '…' ist zu groß …"
std::string MsgCannotSetEntry();                                    // "Kann aktuellen Datensatz nicht setzen."

struct OpenedDatabase {
  bool dataMissing = false; // missing or empty data file: nothing else was done
  std::int32_t count = 0;   // MAXNR
  // The data file the index was judged against: a read that finds another file in its place
  // stops rather than cut texts from the wrong positions.
  FileIdentity dataFile;
  // The index in use: the one beside the data file, or the user's own copy (cacheIndex).
  std::string index;
};

// Runs the opening steps. `rebuild` builds the index (through the progress window); a failure
// of it is not reported by itself: the index is judged afterwards on its own merits, and a
// message about an index that could not be made gives the failure's cause. A data file that
// may not be read is "Keine Berechtigung, '…' zu lesen!".
// An index is only read while it is checked; it is written only by `rebuild`.
// An index that is missing, shorter than four bytes, records another data length, or whose
// length is not a multiple of ten is rebuilt once. Raises AppError with the German message
// of the step that failed.
// `cacheIndex`, when given, is where the build puts the index when the data file's folder takes
// no new file (an install the user cannot write to): a copy there that belongs to the data file
// serves as well as one beside it. Messages name the index beside the data file.
OpenedDatabase OpenDatabase(const std::string& dataPath, const std::string& indexPath,
                            const std::function<void()>& rebuild, const std::string& cacheIndex = {});

// The index's entry count: length / 10 - 1. A length that is odd or not a multiple of ten
// is faulty.
std::int32_t EntryCountFromIndexLength(std::int64_t indexLength, const std::string& indexPath);

} // namespace enummern
