#include "db/binary_file.h"

#include "db/app_error.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace enummern {
namespace {

constexpr std::size_t kWriteBuffer = 1 << 16;
// How long a writer waits for another one writing the same file.
constexpr std::chrono::seconds kLockWait{30};

[[noreturn]] void ThrowErrno() {
  throw ErrorFromErrno(errno);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

// Whether path names the very file that fd is open on, and not a link or another file.
bool NamesFile(const std::string& path, int fd) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// Clears the temporary name of what is in the way of a new temporary file: a link, a pipe or any
// other thing that is not a plain file, or a plain file whose lock nobody holds. False when a
// live build holds the file there. A folder stays and is an error.
bool ClearLeftover(const std::string& path) {
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) {
      return true;
    }
    ThrowErrno();
  }
  if (S_ISREG(named.st_mode)) {
    // Opened only to try its lock: for reading, without following a link, without waiting.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
      if (errno == ENOENT || errno == ELOOP) {
        return true; // changed meanwhile: look again
      }
      ThrowErrno();
    }
    // Where no lock can be taken at all (some network file systems), none is held.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
      return false;
    }
    // Checked under the lock: the name may have passed to a new build's file meanwhile.
    if (!NamesFile(path, file.get())) {
      return true;
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      ThrowErrno();
    }
    return true;
  }
  // The name goes, never what it points at.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    ThrowErrno();
  }
  return true;
}

} // namespace

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

InputFile::InputFile(const std::string& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (fd_ < 0) {
    ThrowErrno();
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    throw AppError(ErrorKind::PathAccess);
  }
}

InputFile::~InputFile() {
  ::close(fd_);
}

std::int64_t InputFile::Length() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    ThrowErrno();
  }
  return static_cast<std::int64_t>(st.st_size);
}

FileIdentity InputFile::Identity() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    ThrowErrno();
  }
  return IdentityOf(st);
}

std::string InputFile::Read(std::int64_t pos, std::size_t len) const {
  if (pos < 1) {
    throw AppError(ErrorKind::BadRecordNumber);
  }
  std::string out(len, '\0');
  if (ReadFull(pos - 1, out.data(), len) < len) {
    throw AppError(ErrorKind::InputPastEnd);
  }
  return out;
}

std::size_t InputFile::ReadFull(std::int64_t offset, char* buffer, std::size_t size) const {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t got = ReadBlock(offset + static_cast<std::int64_t>(done), buffer + done, size - done);
    if (got == 0) {
      break;
    }
    done += got;
  }
  return done;
}

std::size_t InputFile::ReadBlock(std::int64_t offset, char* buffer, std::size_t size) const {
  for (;;) {
    const ssize_t got = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) {
      // A failing disk is told with the file it failed on.
      const AppError cause = ErrorFromErrno(errno);
      throw AppError(cause.kind(), MsgCannotRead(path_, cause));
    }
  }
}

ReadAheadReader::ReadAheadReader(const InputFile& file, std::size_t window) : file_(file), buffer_(window, '\0') {}

std::string_view ReadAheadReader::Read(std::int64_t pos, std::size_t len) {
  if (pos < 1) {
    throw AppError(ErrorKind::BadRecordNumber);
  }
  const std::int64_t offset = pos - 1;
  const bool inside =
      offset >= start_ && offset + static_cast<std::int64_t>(len) <= start_ + static_cast<std::int64_t>(filled_);
  if (!inside) {
    if (len > buffer_.size()) {
      buffer_.resize(len);
    }
    start_ = offset;
    filled_ = file_.ReadFull(start_, buffer_.data(), buffer_.size());
    if (filled_ < len) {
      throw AppError(ErrorKind::InputPastEnd);
    }
  }
  return std::string_view(buffer_.data() + (offset - start_), len);
}

AtomicOutputFile::AtomicOutputFile(const std::string& path, const std::function<void()>& waiting)
    : path_(path), tempPath_(path + ".tmp"), fd_(-1) {
  // The folder may be one that other users can write: whatever lies at the temporary name may
  // have been planted there, a link to someone's file above all. So the temporary file is
  // always made afresh (O_EXCL refuses every name that exists, a link too, even one that points
  // nowhere), and what was in the way is removed by its name, never opened for writing or
  // followed.
  //
  // Two programs started at once may build the same index. Each holds a lock on its temporary
  // file from making it to renaming it; a file at the name whose lock nobody holds is left over
  // from a build that died, and only a holder of its lock removes it. The lock is taken after
  // the file is made, so a maker checks that the name is still its file once the lock is its.
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ >= 0) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && NamesFile(tempPath_, fd_)) {
        break;
      }
      // Taken for a leftover by another build at the moment it was made: that build removes it.
      ::close(fd_);
      fd_ = -1;
    } else if (errno != EEXIST) {
      ThrowErrno();
    } else if (!ClearLeftover(tempPath_)) {
      if (waiting) {
        waiting();
      }
      if (std::chrono::steady_clock::now() > deadline) {
        // A build that never ends (a stopped program) must not stop this one for good.
        throw AppError(ErrorKind::PermissionDenied, kLockedByOther);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    // Something that makes and removes files at the name without end is no build of ours.
    if (std::chrono::steady_clock::now() > deadline) {
      throw AppError(ErrorKind::PathAccess);
    }
  }
  buffer_.reserve(kWriteBuffer);
}

AtomicOutputFile::~AtomicOutputFile() {
  // Removed while the lock is still held, and only while the name is this writer's file.
  if (fd_ >= 0) {
    if (!committed_ && NamesFile(tempPath_, fd_)) {
      ::unlink(tempPath_.c_str());
    }
    ::close(fd_);
  }
}

void AtomicOutputFile::Write(const char* data, std::size_t size) {
  if (buffer_.size() + size > kWriteBuffer) {
    Flush();
  }
  buffer_.append(data, size);
}

void AtomicOutputFile::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (put < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowErrno();
    }
    done += static_cast<std::size_t>(put);
  }
  buffer_.clear();
}

void AtomicOutputFile::Commit() {
  Flush();
  // The data must be on the disk before the name points at it: after a power cut the file
  // could otherwise hold zero-filled blocks, or end early on a length the opening accepts,
  // and read as a complete index with blank or missing entries.
  if (::fdatasync(fd_) != 0) {
    ThrowErrno();
  }
  // Renamed under the lock (see the constructor), closed after.
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    ThrowErrno();
  }
  committed_ = true;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    ThrowErrno();
  }
}

std::optional<std::string> ReadStreamAtMost(std::FILE* in, std::size_t limit, const std::string& tooLarge) {
  std::string bytes;
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    if (n > limit - bytes.size()) {
      throw AppError(ErrorKind::Overflow, tooLarge);
    }
    bytes.append(buffer, n);
  }
  if (std::ferror(in) != 0) {
    return std::nullopt;
  }
  return bytes;
}

} // namespace enummern
