#include "db/database_opening.h"

#include "db/app_error.h"
#include "db/binary_file.h"
#include "db/entry_reader.h"
#include "db/file_probe.h"
#include "db/file_trust.h"
#include "db/number_packing.h"
#include "db/records.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace enummern {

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
std::string MsgTooManyEntries(const std::string& dataPath) {
  return "Datei '" + dataPath + "' hat mehr als " + std::to_string(kMaxEntries) + " Einträge!";
}
std::string MsgDataFaulty(const std::string& dataPath) {
  return "Datei '" + dataPath + "' ist fehlerhaft: ihre Zeilen enden nicht mit CR LF!";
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

// 64-bit FNV-1a: a stable hash for file names, not a secret.
class NameHash {
public:
  NameHash& Add(std::string_view bytes) {
    for (const char c : bytes) {
      value_ = (value_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return Add(std::uint64_t{0}); // keeps "ab"+"c" apart from "a"+"bc"
  }
  NameHash& Add(std::uint64_t number) {
    for (int k = 0; k < 8; ++k) {
      value_ = (value_ ^ ((number >> (8 * k)) & 0xFF)) * 1099511628211ull;
    }
    return *this;
  }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

private:
  std::uint64_t value_ = 14695981039346656037ull;
};

// The data file's full path, so that the same file reached from another working folder has the
// same name in the cache.
std::string FullPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string Stem(const std::string& dataPath) {
  const auto slash = dataPath.rfind('/');
  std::string name = slash == std::string::npos ? dataPath : dataPath.substr(slash + 1);
  const auto dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string CachePrefix(const std::string& dataPath) {
  return Stem(dataPath) + "-" + NameHash().Add(FullPath(dataPath)).Hex() + "-";
}

} // namespace

std::string CacheIndexName(const std::string& dataPath, const FileIdentity& data) {
  NameHash state;
  state.Add(data.device).Add(data.inode).Add(static_cast<std::uint64_t>(data.length));
  state.Add(static_cast<std::uint64_t>(data.modifiedNs)).Add(static_cast<std::uint64_t>(data.changedNs));
  return CachePrefix(dataPath) + state.Hex() + ".idx";
}

// A folder made for this run's index alone, where no folder that lasts can be trusted; it goes
// when the program is done with it.
class PrivateIndexFolder {
public:
  PrivateIndexFolder() {
    const char* tmp = std::getenv("TMPDIR");
    const files::TrustedOwners self{::geteuid(), ::geteuid()};
    std::string base = tmp != nullptr && tmp[0] == '/' && files::TrustedFolder(tmp, self) ? tmp : "/tmp";
    std::string pattern = base + "/enummern-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      const AppError cause = ErrorFromErrno(errno);
      throw AppError(cause.kind(), MsgCannotWrite(base, cause));
    }
    path_ = pattern;
  }
  ~PrivateIndexFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  PrivateIndexFolder(const PrivateIndexFolder&) = delete;
  PrivateIndexFolder& operator=(const PrivateIndexFolder&) = delete;
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

namespace {

// What a look at an index finds.
enum class Verdict {
  Fits,       // belongs to the data file
  Missing,    // no file there
  Misshapen,  // shorter than its header, or not a whole number of slots
  Stale,      // its header records another data length, or the data file changed after it
  Mismatched, // its slots do not place lines where the data file has them
  Untrusted,  // someone else could have written it
};

struct Judgement {
  Verdict verdict = Verdict::Missing;
  std::int64_t length = -1;
  std::int32_t storedLength = 0;
};

// How many slots between the first and the last are compared with the data file at the start:
// each costs one small read, and an index of another state of the file rarely fits at all of them.
constexpr std::int64_t kSampledSlots = 30;

bool SlotsFit(const std::string& dataPath, const std::string& indexPath, std::int64_t count) {
  const InputFile data(dataPath);
  const InputFile index(indexPath);
  const std::int64_t step = count > kSampledSlots ? count / kSampledSlots : 1;
  for (std::int64_t n = 1; n <= count; n = n == count ? count + 1 : std::min(n + step, count)) {
    if (!SlotFitsData(data, ReadIndexRecord(index, n))) {
      return false;
    }
  }
  return true;
}

std::int64_t ModifiedNs(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// `trust` is whom the index may belong to; `afterData` asks that it was written after the data
// file's last change (the index beside the data file, whose name says nothing of that state).
Judgement Judge(const std::string& indexPath, const std::string& dataPath, const FileIdentity& data,
                const files::TrustedOwners* trust, bool afterData) {
  Judgement j;
  struct stat st {};
  if (::lstat(indexPath.c_str(), &st) != 0) {
    return j;
  }
  if (trust != nullptr && !files::TrustedFile(indexPath, *trust)) {
    j.verdict = Verdict::Untrusted;
    return j;
  }
  j.length = files::FileLength(indexPath);
  if (j.length < 0) {
    throw AppError(ErrorKind::PathAccess, MsgCannotOpen(indexPath));
  }
  if (j.length <= 3) {
    j.verdict = Verdict::Misshapen;
    return j;
  }
  try {
    j.storedLength = packing::ReadInt32(InputFile(indexPath).Read(1, 4));
  } catch (const AppError& e) {
    throw AppError(e.kind(), WithCause(MsgCannotOpen(indexPath), e.what()));
  }
  if (j.storedLength != data.length || (afterData && ModifiedNs(st) < data.modifiedNs)) {
    j.verdict = Verdict::Stale;
  } else if (j.length % kSlotSize != 0) {
    j.verdict = Verdict::Misshapen;
  } else if (!SlotsFit(dataPath, indexPath, j.length / kSlotSize - 1)) {
    j.verdict = Verdict::Mismatched;
  } else {
    j.verdict = Verdict::Fits;
  }
  return j;
}

// Looks at the data file and says what is wrong with it, if anything; nothing for a missing or
// empty one.
files::FileProbe ProbeData(const std::string& dataPath) {
  const files::FileProbe data = files::ProbeFile(dataPath);
  if (data.length >= 1) {
    if (data.length > std::numeric_limits<std::int32_t>::max()) {
      // Positions in the index are signed 32-bit numbers: no index can describe a larger file.
      throw AppError(ErrorKind::Overflow, MsgDataTooLarge(dataPath));
    }
    return data;
  }
  if (data.error == EACCES || data.error == EPERM) {
    throw AppError(ErrorKind::PermissionDenied, MsgNoPermissionToRead(dataPath));
  }
  if (data.type == S_IFDIR) {
    throw AppError(ErrorKind::PathAccess, "'" + dataPath + "' ist ein Ordner, keine Datenbank!");
  }
  if (data.error == 0 && data.type != 0 && data.type != S_IFREG) {
    throw AppError(ErrorKind::PathAccess, "'" + dataPath + "' ist keine gewöhnliche Datei!");
  }
  if (data.error != 0 && data.error != ENOENT && data.error != ENOTDIR) {
    const AppError cause = ErrorFromErrno(data.error);
    throw AppError(cause.kind(), WithCause(MsgCannotOpen(dataPath), cause.what()));
  }
  return data;
}

// The cache folder, made for this user alone when it is missing, if it and the folder above it
// can be trusted; empty otherwise.
std::string UsableCacheFolder(const std::string& folder, bool make) {
  if (folder.empty()) {
    return {};
  }
  const files::TrustedOwners self{::geteuid(), ::geteuid()};
  if (make) {
    std::string path;
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
      path = folder.substr(0, slash);
      if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
      }
      if (slash == std::string::npos) {
        break;
      }
    }
  }
  if (!files::TrustedFolder(folder, self) || !files::TrustedFolder(files::FolderOf(folder), self)) {
    return {};
  }
  return folder;
}

// Removes the indexes of earlier states of the same data file from the cache folder.
void ForgetEarlierStates(const std::string& folder, const std::string& dataPath, const std::string& kept) {
  const std::string prefix = CachePrefix(dataPath);
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = item.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(".idx") && item.path().string() != kept) {
      ::unlink(item.path().c_str());
    }
  }
}

OpenedDatabase Use(OpenedDatabase result, const std::string& index, const Judgement& j) {
  result.index = index;
  result.count = EntryCountFromIndexLength(j.length, index);
  return result;
}

// A build's failure of its own, with the path and cause, is told as it is; a bare cause (a build
// that says no more) is told with what is wrong with the index beside the data file.
[[noreturn]] void ReportFailedBuild(const std::string& cause, const std::string& indexPath, const Judgement& beside) {
  if (beside.verdict == Verdict::Missing) {
    throw AppError(ErrorKind::FileNotFound, WithCause(MsgCannotOpen(indexPath), cause));
  }
  if (beside.verdict == Verdict::Misshapen || beside.verdict == Verdict::Mismatched) {
    throw AppError(ErrorKind::Faulty, WithCause(MsgIndexFaultyNotRebuilt(indexPath), cause));
  }
  throw AppError(ErrorKind::PermissionDenied, WithCause(MsgIndexStale(indexPath), cause));
}

} // namespace

OpenedDatabase OpenDatabase(const DatabasePaths& paths, const IndexBuildRun& build, bool mustBuild) {
  OpenedDatabase result;
  const files::FileProbe data = ProbeData(paths.data);
  if (data.length < 1) {
    result.dataMissing = true;
    return result;
  }
  result.dataFile = data.identity;
  const files::TrustedOwners owners = files::OwnersFor(data.owner);
  const bool besideTrusted = files::TrustedFolder(files::FolderOf(paths.index), owners);
  const Judgement beside = besideTrusted ? Judge(paths.index, paths.data, data.identity, &owners, true) : Judgement{};
  if (!mustBuild && beside.verdict == Verdict::Fits) {
    return Use(result, paths.index, beside);
  }
  // A folder the user may write is where the index belongs: it is built there, not passed by.
  const bool buildBeside = besideTrusted && files::MayReplace(paths.index);
  const std::string name = CacheIndexName(paths.data, data.identity);
  if (!mustBuild && !buildBeside) {
    const std::string folder = UsableCacheFolder(paths.cacheFolder, false);
    const files::TrustedOwners self{::geteuid(), ::geteuid()};
    if (!folder.empty()) {
      const Judgement cached = Judge(folder + "/" + name, paths.data, data.identity, &self, false);
      if (cached.verdict == Verdict::Fits) {
        return Use(result, folder + "/" + name, cached);
      }
    }
  }
  IndexBuild plan{paths.data, data.identity, {}};
  if (buildBeside) {
    plan.targets.push_back(paths.index);
  }
  const std::string cacheFolder = UsableCacheFolder(paths.cacheFolder, true);
  if (!cacheFolder.empty()) {
    plan.targets.push_back(cacheFolder + "/" + name);
  } else if (!paths.cacheFolder.empty() || !buildBeside) {
    result.privateFolder = std::make_shared<PrivateIndexFolder>();
    plan.targets.push_back(result.privateFolder->path() + "/" + name);
  }
  std::string written;
  try {
    written = build(plan);
  } catch (const AppError& e) {
    if (e.what() != std::string(Describe(e.kind()))) {
      throw;
    }
    ReportFailedBuild(e.what(), paths.index, beside);
  } catch (const std::exception& e) {
    ReportFailedBuild(e.what(), paths.index, beside);
  }
  if (!cacheFolder.empty() && written == cacheFolder + "/" + name) {
    ForgetEarlierStates(cacheFolder, paths.data, written);
  }
  const Judgement fresh = Judge(written, paths.data, data.identity, nullptr, false);
  switch (fresh.verdict) {
  case Verdict::Fits:
    return Use(result, written, fresh);
  case Verdict::Mismatched:
    // Its own fresh index does not fit it: the data file breaks the rules the index relies on.
    throw AppError(ErrorKind::Faulty, MsgDataFaulty(paths.data));
  case Verdict::Missing:
    throw AppError(ErrorKind::FileNotFound, MsgCannotOpen(written));
  case Verdict::Stale:
    throw AppError(ErrorKind::Faulty, MsgChangedDuringBuild(paths.data));
  default:
    throw AppError(ErrorKind::Faulty, MsgIndexFaulty(written));
  }
}

} // namespace enummern
