#pragma once
// Builds the index file from the data file in one pass.

#include "db/binary_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace enummern {

// Receives the build's progress: the percentage done (1..100, never 0) and the bar length
// (0..53). It is called only when the whole percentage changes, so at most 100 times; the
// implementation lets the window system process its events once after each call.
class ProgressSink {
public:
  virtual ~ProgressSink() = default;
  virtual void ShowProgress(int percent, int bar) = 0;
  // Another program is writing the same index: the build waits for it (half a minute at most)
  // and calls this at once and every few milliseconds meanwhile, naming the index it waits for.
  // Raising out of it gives the build up.
  virtual void ShowWaiting(const std::string& indexPath) { static_cast<void>(indexPath); }
};

// The whole scan, fed the decoded data file in slices of any size. It appends the index
// bytes to `out` as it goes and reports progress exactly at the bytes where a byte-by-byte
// scan would: at the first byte i where 100*i/L (rounded down) reaches a new value.
class IndexScanner {
public:
  IndexScanner(std::int32_t dataLength, ProgressSink* sink, std::string& out);

  // The next `size` decoded bytes of the data file.
  void Feed(const char* plain, std::size_t size);
  // The same for the next `size` bytes as they are stored in the data file. Only line ends
  // and the first byte of each line matter, so the builder need not decode the rest.
  void FeedStored(const char* stored, std::size_t size);
  // After the last byte: the closing zero byte.
  void Finish();

  static int BarLength(std::int64_t i, std::int64_t length);

  // How the scan finds line ends: the portable way in every build, and where the build has
  // vector compares, 64 bytes at a time. Available() lists those of this build, the faster
  // last; the scanner takes the last, tests run each in turn.
  enum class LineSearch { Portable, Blocks };
  static std::vector<LineSearch> Available();
  void Use(LineSearch search) { search_ = search; }

private:
  void Scan(const char* bytes, std::size_t size, bool stored);
  // Where the current line's part in the slice being scanned begins, and how many CRs it
  // holds so far.
  struct LineCursor {
    const char* start;
    std::int64_t crs;
  };
  void ScanLines(const char* bytes, std::size_t size, bool stored);
  const char* ScanPortable(const char* p, const char* end, char cr, char lf, bool stored, LineCursor& line);
  // Defined only in builds that list LineSearch::Blocks.
  const char* ScanBlocks(const char* p, const char* end, char cr, char lf, bool stored, LineCursor& line);
  void TakeMarks(const char* p, std::uint64_t marks, LineCursor& line, char cr, bool stored);
  void EndLineAt(const char* at, LineCursor& line, char cr, bool stored);
  void AddToLine(const char* from, std::int64_t counted, char cr, bool stored);
  void Report();
  void EndOfLine();
  void Put(char byte) { stage_[staged_++] = byte; }
  void Flush();

  std::int64_t length_;
  ProgressSink* sink_;
  std::string& out_;
  std::int64_t i_ = 0;          // position of the byte processed last
  std::int64_t nextReport_ = 0; // first byte position with a new percentage
  int lastPercent_ = 0;
  std::int64_t lineLength_ = 0; // gathered bytes of the current line, CRs left out
  unsigned char firstByte_ = 0;
  std::int64_t lineCount_ = 0;
  std::int64_t entryPos_ = 0;
  bool slotBegun_ = false;
  LineSearch search_;
  // The index bytes of the last lines, handed on to out_ in one piece so that the scan does not
  // grow the string byte by byte. One line adds at most 6 bytes.
  static constexpr std::size_t kMostPerLine = 6;
  char stage_[256];
  std::size_t staged_ = 0;
};

// One build: the data file, the identity it had when the opening judged it (a default one: any
// state), and the places the index may go, tried in order.
struct IndexBuild {
  std::string data;
  FileIdentity expected;
  std::vector<std::string> targets;
};

// The index of the data file, made in memory. The file must keep its identity from the start of
// the scan to its end (and be `expected`, when that is known): an index of a file that was
// written meanwhile would mix two states of it, so such a build is given up with
// "Datei '…' wurde während der Indexerstellung geändert!". Other failures name the data file
// and their cause; an index of more entries than the program can show is not made at all.
std::string ScanIndexOf(const std::string& dataPath, const FileIdentity& expected, ProgressSink* sink);

// Scans the data file and writes its index to the first target that takes it: written aside and
// renamed into place only when complete, so a failed build leaves the previous index, or none.
// A target whose folders are missing gets them, for this user alone (a cache). Any failure to
// write one target (a folder that takes no file, a rename a sticky folder refuses, a full disk)
// moves on to the next; when none takes it, the last target's failure is raised:
// "Kann '…' nicht schreiben (Datenträger voll)!". Returns the path written.
std::string BuildIndexFile(const IndexBuild& build, ProgressSink* sink);
// The same for a single target.
std::string BuildIndexFile(const std::string& dataPath, const std::string& indexPath, ProgressSink* sink);

} // namespace enummern
