#include "db/index_builder.h"

#include "db/app_error.h"
#include "db/binary_file.h"
#include "db/codec.h"
#include "db/database_opening.h"
#include "db/number_packing.h"
#include "db/records.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace enummern {
namespace {

#if defined(__x86_64__)
// Finding the line ends is what the build spends its time on: a data file may hold 32767
// entries of five lines up to 255 bytes each. On x86-64 the scan takes 64 bytes at a time and
// makes one bit mask of their CR and LF bytes with SSE2, which every x86-64 processor has; only
// the marked bytes cost work of their own, and a marked byte is told apart by looking at it.
struct LineEndMasks {
  __m128i cr, lf;
  LineEndMasks(char c, char l) : cr(_mm_set1_epi8(c)), lf(_mm_set1_epi8(l)) {}
  // Bits of the CR and LF bytes of p[0..63].
  std::uint64_t Of(const char* p) const {
    std::uint64_t marks = 0;
    for (std::ptrdiff_t part = 0; part < 4; ++part) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
      const auto bits =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
      marks |= static_cast<std::uint64_t>(bits) << (16 * part);
    }
    return marks;
  }
};
#endif

// The first byte position i with 100*i/L >= percent.
std::int64_t FirstByteOfPercent(int percent, std::int64_t length) {
  return (static_cast<std::int64_t>(percent) * length + 99) / 100;
}

} // namespace

IndexScanner::IndexScanner(std::int32_t dataLength, ProgressSink* sink, std::string& out)
    : length_(dataLength), sink_(sink), out_(out), search_(Available().back()) {
  packing::AppendInt32(out_, dataLength);
  out_.append(6, '\0');
  nextReport_ = length_ > 0 ? FirstByteOfPercent(1, length_) : std::numeric_limits<std::int64_t>::max();
}

std::vector<IndexScanner::LineSearch> IndexScanner::Available() {
  std::vector<LineSearch> searches{LineSearch::Portable};
#if defined(__x86_64__)
  searches.push_back(LineSearch::Blocks);
#endif
  return searches;
}

int IndexScanner::BarLength(std::int64_t i, std::int64_t length) {
  const std::int64_t product = 53 * i;
  std::int64_t q = product / length;
  const std::int64_t twiceRest = 2 * (product % length);
  if (twiceRest > length || (twiceRest == length && (q % 2) == 1)) {
    ++q;
  }
  return static_cast<int>(q);
}

// Called as the scan reaches byte nextReport_, before that byte is looked at.
void IndexScanner::Report() {
  const std::int64_t i = nextReport_;
  const int percent = static_cast<int>(100 * i / length_);
  lastPercent_ = percent;
  nextReport_ = percent >= 100 ? std::numeric_limits<std::int64_t>::max() : FirstByteOfPercent(percent + 1, length_);
  if (sink_) {
    sink_->ShowProgress(percent, BarLength(i, length_));
  }
}

void IndexScanner::Feed(const char* plain, std::size_t size) {
  Scan(plain, size, false);
}

void IndexScanner::FeedStored(const char* stored, std::size_t size) {
  Scan(stored, size, true);
}

// The scan does not look at every byte in turn, whatever the file's size: it runs from report
// to report and, in between, from one CR or LF to the next.
void IndexScanner::Scan(const char* bytes, std::size_t size, bool stored) {
  const char* p = bytes;
  const char* const end = bytes + size;
  while (p < end) {
    if (i_ + 1 == nextReport_) {
      Report();
    }
    // Bytes i_+1 .. nextReport_-1 need no report; after Report there is at least one.
    const std::int64_t quiet = nextReport_ - 1 - i_;
    const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(quiet, end - p));
    ScanLines(p, n, stored);
    p += n;
  }
  Flush();
}

void IndexScanner::ScanLines(const char* bytes, std::size_t size, bool stored) {
  const char cr = static_cast<char>(stored ? scrambling::EncodeByte(13) : 13);
  const char lf = static_cast<char>(stored ? scrambling::EncodeByte(10) : 10);
  LineCursor line{bytes, 0};
  const char* p = bytes;
  switch (search_) {
#if defined(__x86_64__)
  case LineSearch::Blocks:
    p = ScanBlocks(bytes, bytes + size, cr, lf, stored, line);
    break;
#endif
  default:
    p = ScanPortable(bytes, bytes + size, cr, lf, stored, line);
  }
  // What the block scans leave over, less than a block.
  for (const char* const end = bytes + size; p < end; ++p) {
    if (*p == cr) {
      ++line.crs;
    } else if (*p == lf) {
      EndLineAt(p, line, cr, stored);
    }
  }
  AddToLine(line.start, (bytes + size - line.start) - line.crs, cr, stored);
  i_ += bytes + size - line.start;
}

// The next LF by memchr, which the C library implements with the processor's vector
// instructions on every architecture; the CRs before it are counted.
const char* IndexScanner::ScanPortable(const char* p, const char* end, char cr, char lf, bool stored,
                                       LineCursor& line) {
  while (const void* found = std::memchr(p, lf, static_cast<std::size_t>(end - p))) {
    const char* at = static_cast<const char*>(found);
    line.crs += std::count(p, at, cr);
    EndLineAt(at, line, cr, stored);
    p = at + 1;
  }
  line.crs += std::count(p, end, cr);
  return end;
}

#if defined(__x86_64__)
const char* IndexScanner::ScanBlocks(const char* p, const char* end, char cr, char lf, bool stored, LineCursor& line) {
  const LineEndMasks masks(cr, lf);
  for (; end - p >= 64; p += 64) {
    TakeMarks(p, masks.Of(p), line, cr, stored);
  }
  return p;
}
#endif

// The marked bytes of one 64-byte block, in order: a CR counts for the positions only, an
// LF ends the line.
void IndexScanner::TakeMarks(const char* p, std::uint64_t marks, LineCursor& line, char cr, bool stored) {
  for (; marks != 0; marks &= marks - 1) {
    const int k = std::countr_zero(marks);
    if (p[k] == cr) {
      ++line.crs;
    } else {
      EndLineAt(p + k, line, cr, stored);
    }
  }
}

void IndexScanner::EndLineAt(const char* at, LineCursor& line, char cr, bool stored) {
  AddToLine(line.start, (at - line.start) - line.crs, cr, stored);
  i_ += at - line.start + 1;
  EndOfLine();
  line.start = at + 1;
  line.crs = 0;
}

// `counted` bytes of [from, ...) that are not CRs join the current line.
void IndexScanner::AddToLine(const char* from, std::int64_t counted, char cr, bool stored) {
  if (counted <= 0) {
    return;
  }
  if (lineLength_ == 0) {
    while (*from == cr) {
      ++from;
    }
    const auto b = static_cast<unsigned char>(*from);
    firstByte_ = stored ? scrambling::DecodeByte(b) : b;
  }
  lineLength_ += counted;
}

void IndexScanner::EndOfLine() {
  const std::int64_t n = lineLength_;
  lineLength_ = 0;
  // A lone "*" closes the file; it belongs to no entry. It is dropped here rather than kept
  // in front of the next line, which only matters if something followed it.
  if (n == 1 && firstByte_ == '*') {
    return;
  }
  if (n > 0 && (firstByte_ == 'E' || firstByte_ == 'e')) {
    lineCount_ = 1;
    entryPos_ = i_ - n - 1;
    if (slotBegun_) {
      Put('\0');
    }
    packing::PackInt32(static_cast<std::int32_t>(entryPos_), stage_ + staged_);
    staged_ += 4;
  } else {
    ++lineCount_;
  }
  if (entryPos_ > 0 && lineCount_ < 6) {
    slotBegun_ = true;
    Put(static_cast<char>(n > 255 ? 255 : n));
  }
  if (staged_ > sizeof(stage_) - kMostPerLine) {
    Flush();
  }
}

void IndexScanner::Flush() {
  out_.append(stage_, staged_);
  staged_ = 0;
}

void IndexScanner::Finish() {
  out_ += '\0';
}

namespace {

// Makes the folders above `path` that are missing, readable by this user alone (a cache).
void MakeParentFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      throw ErrorFromErrno(errno);
    }
  }
}

// The identity of what the path names now; a default one when nothing is there.
FileIdentity IdentityAt(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? IdentityOf(st) : FileIdentity{};
}

// Runs a step on the data file, naming the file and the cause in what it raises.
template <typename F> auto OnData(const std::string& dataPath, const char* doing, F step) {
  try {
    return step();
  } catch (const AppError& e) {
    // A message of its own names the file already.
    if (e.what() != std::string(Describe(e.kind()))) {
      throw;
    }
    throw AppError(e.kind(), WithCause("Kann '" + dataPath + "' nicht " + doing + "!", e.what()));
  }
}

[[noreturn]] void ThrowChanged(const std::string& dataPath) {
  throw AppError(ErrorKind::Faulty, MsgChangedDuringBuild(dataPath));
}

// No index of more entries than the program can show is of use; the scan stops there rather
// than gather one without end from a hostile file.
constexpr std::size_t kLargestIndex = (static_cast<std::size_t>(kMaxEntries) + 1) * kSlotSize + 1;

void WriteIndex(const std::string& target, const std::string& index, ProgressSink* sink) {
  MakeParentFolders(target);
  AtomicOutputFile out(target, [&] {
    if (sink) {
      sink->ShowWaiting(target);
    }
  });
  out.Write(index);
  out.Commit();
}

} // namespace

std::string ScanIndexOf(const std::string& dataPath, const FileIdentity& expected, ProgressSink* sink) {
  const InputFile data = OnData(dataPath, "öffnen", [&] { return InputFile(dataPath); });
  const FileIdentity start = OnData(dataPath, "lesen", [&] { return data.Identity(); });
  if (expected.known() && start != expected) {
    ThrowChanged(dataPath);
  }
  const std::int64_t length = start.length;
  if (length > std::numeric_limits<std::int32_t>::max()) {
    throw AppError(ErrorKind::Overflow, MsgDataTooLarge(dataPath));
  }
  std::string index;
  std::string out;
  IndexScanner scanner(static_cast<std::int32_t>(length), sink, out);
  // Read in blocks rather than mapped into memory: a mapped file that another program cuts
  // short while we scan it ends this process with SIGBUS, and mapping was no faster.
  std::vector<char> block(kReadBlockSize);
  std::int64_t offset = 0;
  while (offset < length) {
    const std::size_t got =
        OnData(dataPath, "lesen", [&] { return data.ReadBlock(offset, block.data(), block.size()); });
    if (got == 0) {
      ThrowChanged(dataPath); // it shrank while we read it
    }
    const std::size_t use =
        static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(got), length - offset));
    scanner.FeedStored(block.data(), use);
    offset += static_cast<std::int64_t>(use);
    index += out;
    out.clear();
    if (index.size() > kLargestIndex) {
      throw AppError(ErrorKind::Overflow, MsgTooManyEntries(dataPath));
    }
  }
  scanner.Finish();
  index += out;
  // Written meanwhile (its times or length moved), or replaced by another file at its name.
  if (OnData(dataPath, "lesen", [&] { return data.Identity(); }) != start || IdentityAt(dataPath) != start) {
    ThrowChanged(dataPath);
  }
  return index;
}

std::string BuildIndexFile(const IndexBuild& build, ProgressSink* sink) {
  const std::string index = ScanIndexOf(build.data, build.expected, sink);
  std::optional<AppError> failure;
  for (const std::string& target : build.targets) {
    try {
      WriteIndex(target, index, sink);
      return target;
    } catch (const AppError& e) {
      failure = AppError(e.kind(), MsgCannotWrite(target, e));
    }
  }
  if (!failure) {
    throw AppError(ErrorKind::PathAccess);
  }
  throw *failure;
}

std::string BuildIndexFile(const std::string& dataPath, const std::string& indexPath, ProgressSink* sink) {
  return BuildIndexFile(IndexBuild{dataPath, {}, {indexPath}}, sink);
}

} // namespace enummern
