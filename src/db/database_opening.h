#pragma once
// Opening the database at start: the data file must exist, the index must belong to it, and the
// index length gives the entry count.

#include "db/binary_file.h"
#include "db/database_paths.h"
#include "db/index_builder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace enummern {

// The messages the opening reports, each naming the file concerned.
std::string MsgDataMissing(const std::string& dataPath);            // "  Datenbank  ''…''  nicht gefunden!  "
std::string MsgCannotOpen(const std::string& path);                 // "Kann '…' nicht öffnen!"
std::string MsgIndexFaulty(const std::string& indexPath);           // "Datei '…' ist fehlerhaft!"
std::string MsgIndexStale(const std::string& indexPath);            // stale index that could not be rebuilt
std::string MsgIndexFaultyNotRebuilt(const std::string& indexPath); // faulty, and the build failed
std::string MsgDataTooLarge(const std::string& dataPath);           // "Datei '…' ist zu groß …"
std::string MsgTooManyEntries(const std::string& dataPath);         // "Datei '…' hat mehr als 32767 Einträge!"
std::string MsgDataFaulty(const std::string& dataPath);             // its own index does not fit it
std::string MsgCannotSetEntry();                                    // "Kann aktuellen Datensatz nicht setzen."

class PrivateIndexFolder;

struct OpenedDatabase {
  bool dataMissing = false; // missing or empty data file: nothing else was done
  std::int32_t count = 0;   // MAXNR
  // The data file the index was judged against: a read that finds another file in its place
  // stops rather than cut texts from the wrong positions.
  FileIdentity dataFile;
  // The index in use: the one beside the data file, the user's own in the cache folder, or one
  // made for this run alone.
  std::string index;
  // Holds the folder of an index made for this run alone, where neither the program's folder
  // nor the cache could be trusted; the folder goes with the last copy of this.
  std::shared_ptr<PrivateIndexFolder> privateFolder;
};

// Runs a build (through the progress window or the terminal's progress line) and returns the
// path it wrote.
using IndexBuildRun = std::function<std::string(const IndexBuild&)>;

// Runs the opening steps and raises AppError with the German message of the step that failed.
//
// An index is taken as it is only when it can be believed (see file_trust.h: the user's, root's
// or the data file's owner's, and writable by nobody else, in such a folder) and belongs to the
// data file: its header holds the data file's length, its length is a whole number of slots, it
// was written after the data file's last change, and the first, the last and some slots between
// place their lines in the data file where they are. The index beside the data file comes first.
// Where the user can replace it, it is built anew there, and only where that fails does the
// build go to the cache folder; where the user cannot, an index in the cache folder serves that
// carries the data file's path and state in its name. A cache folder that is not the user's
// alone gives way to a folder made for this run. `mustBuild` builds whatever is there (a read
// found the index in use faulty).
//
// `build` runs the build; its failure names the path and cause. A data file that is a folder or
// no plain file says so; one that may not be read is "Keine Berechtigung, '…' zu lesen!".
OpenedDatabase OpenDatabase(const DatabasePaths& paths, const IndexBuildRun& build, bool mustBuild = false);

// The index's entry count: length / 10 - 1. A length that is odd or not a multiple of ten
// is faulty.
std::int32_t EntryCountFromIndexLength(std::int64_t indexLength, const std::string& indexPath);

// The name of the data file's index in the cache folder: the data file's name, a hash of its
// full path and a hash of its state (device, inode, length, both times), so that every data file
// and every state of it has an index of its own. "/opt/x/enummern.dat" ->
// "enummern-<16 hex digits>-<16 hex digits>.idx".
std::string CacheIndexName(const std::string& dataPath, const FileIdentity& data);

} // namespace enummern
