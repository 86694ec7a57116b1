#include "db/file_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace enummern::files {

std::int64_t FileLength(const std::string& path) noexcept {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return -1;
  }
  struct stat st {};
  std::int64_t result = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    result = static_cast<std::int64_t>(st.st_size);
  }
  ::close(fd);
  return result;
}

} // namespace enummern::files
