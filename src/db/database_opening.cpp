#include "db/database_opening.h"

#include "db/app_error.h"
#include "db/binary_file.h"
#include "db/file_probe.h"
#include "db/number_packing.h"
#include "db/records.h"

#include <cerrno>
#include <exception>
#include <limits>

namespace enummern {
namespace {

struct IndexState {
  std::int64_t length = -1;      // -1: no index file
  std::int32_t storedLength = 0; // the data length its header records
};

// Runs step, turning any failure into the step's own message.
template <typename F> auto Step(const std::string& message, F step) {
  try {
    return step();
  } catch (const AppError& e) {
    throw AppError(e.kind(), message);
  }
}

// The probe gives the length; the file is opened only to read a header that is there.
IndexState ReadIndexState(const std::string& indexPath) {
  IndexState state;
  state.length = files::FileLength(indexPath);
  if (state.length > 3) {
    state.storedLength = packing::ReadInt32(InputFile(indexPath).Read(1, 4));
  }
  return state;
}

bool Belongs(const IndexState& state, std::int64_t dataLength) {
  return state.length > 3 && state.storedLength == dataLength && state.length % kSlotSize == 0;
}

} // namespace

std::string MsgDataMissing(const std::string& dataPath) {
  return "  Datenbank  ''" + dataPath + "''  nicht gefunden!  ";
}
std::string MsgCannotOpen(const std::string& path) {
  return "Kann '" + path + "' nicht öffnen!";
}
std::string MsgIndexFaulty(const std::string& indexPath) {
  return "Datei '" + indexPath + "' ist fehlerhaft!";
}
std::string MsgDataTooLarge(const std::string& dataPath) {
  return "Datei '" + dataPath + "' ist zu groß (höchstens 2147483647 Bytes)!";
}
std::string MsgCannotSetEntry() {
  return "Kann aktuellen Datensatz nicht setzen.";
}
std::string MsgIndexStale(const std::string& indexPath) {
  return "Datei '" + indexPath + "' ist veraltet und kann nicht neu erstellt werden!";
}
std::string MsgIndexFaultyNotRebuilt(const std::string& indexPath) {
  return "Datei '" + indexPath + "' ist fehlerhaft und kann nicht neu erstellt werden!";
}

std::int32_t EntryCountFromIndexLength(std::int64_t indexLength, const std::string& indexPath) {
  if (indexLength % kSlotSize != 0 || indexLength < kSlotSize) {
    throw AppError(ErrorKind::Faulty, MsgIndexFaulty(indexPath));
  }
  const std::int64_t count = indexLength / kSlotSize - 1;
  if (count > kMaxEntries) {
    throw AppError(ErrorKind::Overflow, MsgCannotSetEntry());
  }
  return static_cast<std::int32_t>(count);
}

namespace {

// The user's own index, when it belongs to the data file. A copy that cannot be read is as good
// as none: the one beside the data file is judged and reported then.
bool CacheBelongs(const std::string& cacheIndex, std::int64_t dataLength) {
  if (cacheIndex.empty()) {
    return false;
  }
  try {
    return Belongs(ReadIndexState(cacheIndex), dataLength);
  } catch (const AppError&) {
    return false;
  }
}

} // namespace

OpenedDatabase OpenDatabase(const std::string& dataPath, const std::string& indexPath,
                            const std::function<void()>& rebuild, const std::string& cacheIndex) {
  OpenedDatabase result;
  // The probe opens the data file for reading, so a length here means it can be read.
  const files::FileProbe data = files::ProbeFile(dataPath);
  if (data.length < 1) {
    // A file that is there but may not be read is no missing file.
    if (data.error == EACCES || data.error == EPERM) {
      throw AppError(ErrorKind::PermissionDenied, MsgNoPermissionToRead(dataPath));
    }
    result.dataMissing = true;
    return result;
  }
  const std::int64_t dataLength = data.length;
  result.dataFile = data.identity;
  // Positions in the index are signed 32-bit numbers: no index can describe a larger file, and
  // without this the failed rebuild would be reported against the index.
  if (dataLength > std::numeric_limits<std::int32_t>::max()) {
    throw AppError(ErrorKind::Overflow, MsgDataTooLarge(dataPath));
  }
  result.index = indexPath;
  IndexState state = Step(MsgCannotOpen(indexPath), [&] { return ReadIndexState(indexPath); });
  if (!Belongs(state, dataLength) && CacheBelongs(cacheIndex, dataLength)) {
    result.index = cacheIndex;
    result.count = EntryCountFromIndexLength(files::FileLength(cacheIndex), cacheIndex);
    return result;
  }
  // Why a build failed ("Datenträger voll"): the index is judged below by what is on disk, and
  // a message about an index that could not be made names this cause.
  std::string buildFailure;
  if (!Belongs(state, dataLength)) {
    try {
      rebuild();
    } catch (const std::exception& e) {
      buildFailure = e.what();
    } catch (...) {
      buildFailure = Describe(ErrorKind::Faulty);
    }
    state = Step(MsgCannotOpen(indexPath), [&] { return ReadIndexState(indexPath); });
    // The build went to the user's copy when the folder took no new file.
    if (!Belongs(state, dataLength) && CacheBelongs(cacheIndex, dataLength)) {
      result.index = cacheIndex;
      result.count = EntryCountFromIndexLength(files::FileLength(cacheIndex), cacheIndex);
      return result;
    }
  }
  if (state.length < 0) {
    throw AppError(ErrorKind::FileNotFound, WithCause(MsgCannotOpen(indexPath), buildFailure));
  }
  if (!buildFailure.empty() && state.length % kSlotSize != 0) {
    throw AppError(ErrorKind::Faulty, WithCause(MsgIndexFaultyNotRebuilt(indexPath), buildFailure));
  }
  result.count = EntryCountFromIndexLength(state.length, indexPath);
  if (state.storedLength != dataLength) {
    throw AppError(ErrorKind::PermissionDenied, WithCause(MsgIndexStale(indexPath), buildFailure));
  }
  return result;
}

} // namespace enummern
