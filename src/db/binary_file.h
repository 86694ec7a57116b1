#pragma once
// Files of the database, with the 1-based byte positions the formats are written in.
// Opening never creates a file: a file that has vanished is "Datei nicht gefunden".
// A read never returns bytes that are not in the file: a read past the end is
// "Eingabe nach Dateiende".

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace enummern {

// The size of the large reads that scans of a whole file make: few system calls however large
// the file, and small enough to stay in the processor's caches.
inline constexpr std::size_t kReadBlockSize = 1 << 18;

// What tells a file from another one put in its place, or from itself after a change: the device
// and inode, the length, the time of the last change to its content and the time of the last
// change to the file at all. A write whose modification time is put back afterwards still moves
// the second, which no user can set.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t length = -1;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;

  // A default identity stands for a file nobody looked at: there is nothing to compare.
  bool known() const { return length >= 0; }
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct ::stat& st);

class InputFile {
public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::int64_t Length() const;
  // The file as it is now.
  FileIdentity Identity() const;
  // len bytes from the 1-based position pos. pos below 1 is "Ungültige Datensatznummer".
  std::string Read(std::int64_t pos, std::size_t len) const;
  // Up to size bytes from the 0-based offset; returns how many were read (0 at the end).
  std::size_t ReadBlock(std::int64_t offset, char* buffer, std::size_t size) const;
  // Reads until size bytes are in or the file ends; returns how many were read.
  std::size_t ReadFull(std::int64_t offset, char* buffer, std::size_t size) const;

private:
  std::string path_; // named by a failing read: "Kann '…' nicht lesen (Fehler beim Lesen …)!"
  int fd_;
};

// Serves small reads at rising positions from one large block read, for scans that visit
// the file front to back. Same errors as InputFile::Read.
class ReadAheadReader {
public:
  explicit ReadAheadReader(const InputFile& file, std::size_t window = kReadBlockSize);
  // len bytes from the 1-based pos; valid until the next call.
  std::string_view Read(std::int64_t pos, std::size_t len);

private:
  const InputFile& file_;
  std::string buffer_;
  std::int64_t start_ = 0; // 0-based file offset of buffer_[0]
  std::size_t filled_ = 0;
};

// Writes a file aside and puts it in place only when it is complete: until Commit the
// target keeps its old content (or stays absent), and an abandoned writer removes its
// temporary file.
class AtomicOutputFile {
public:
  // `waiting`, when given, is called at once and then every few milliseconds while another
  // program's build holds the temporary file, so that the user learns why nothing happens and
  // may give up (by raising out of it).
  explicit AtomicOutputFile(const std::string& path, const std::function<void()>& waiting = {});
  ~AtomicOutputFile();
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

  void Write(const char* data, std::size_t size);
  void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
  void Commit();

private:
  void Flush();

  std::string path_;
  std::string tempPath_;
  int fd_;
  std::string buffer_;
  bool committed_ = false;
};

// `in` (standard input, a pipe) to its end; nothing when it cannot be read. More than `limit`
// bytes raise AppError(Overflow, tooLarge) without reading the rest.
std::optional<std::string> ReadStreamAtMost(std::FILE* in, std::size_t limit, const std::string& tooLarge);

} // namespace enummern
