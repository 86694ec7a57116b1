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

} // namespace

InputFile::InputFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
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
      ThrowErrno();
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

AtomicOutputFile::AtomicOutputFile(const std::string& path) : path_(path), tempPath_(path + ".tmp"), fd_(-1) {
  // Two programs started at once may build the same index. Each holds a lock on the temporary
  // file from opening it to renaming it, and empties it only under the lock: emptying the
  // other's file would leave a hole in it that its rename makes a complete-looking index.
  // A lock won after the other's rename sits on the renamed file: then start over.
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      ThrowErrno();
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      if ((err != EWOULDBLOCK && err != EINTR) || std::chrono::steady_clock::now() > deadline) {
        ::close(fd_);
        // A build that never ends (a stopped program) must not stop this one for good.
        throw err == EWOULDBLOCK ? AppError(ErrorKind::PermissionDenied) : ErrorFromErrno(err);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    struct stat locked {};
    struct stat named {};
    if (::fstat(fd_, &locked) == 0 && ::stat(tempPath_.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      break;
    }
    ::close(fd_);
  }
  if (::ftruncate(fd_, 0) != 0) {
    const int err = errno;
    ::close(fd_);
    throw ErrorFromErrno(err);
  }
  buffer_.reserve(kWriteBuffer);
}

AtomicOutputFile::~AtomicOutputFile() {
  // Removed while the lock is still held, so it is this writer's file that goes.
  if (!committed_) {
    ::unlink(tempPath_.c_str());
  }
  if (fd_ >= 0) {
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

} // namespace enummern
