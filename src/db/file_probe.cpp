#include "db/file_probe.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace enummern::files {

FileProbe ProbeFile(const std::string& path) noexcept {
  FileProbe probe;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    probe.error = errno;
    return probe;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    probe.error = errno;
  } else {
    probe.type = st.st_mode & S_IFMT;
    probe.owner = st.st_uid;
  }
  if (probe.error == 0 && S_ISREG(st.st_mode)) {
    probe.length = static_cast<std::int64_t>(st.st_size);
    probe.identity = IdentityOf(st);
  }
  ::close(fd);
  return probe;
}

std::int64_t FileLength(const std::string& path) noexcept {
  return ProbeFile(path).length;
}

} // namespace enummern::files
