#pragma once

#include "db/binary_file.h"

#include <cstdint>
#include <string>

namespace enummern::files {

// What a look at a file finds without raising: its length (-1 when it does not exist, is not an
// ordinary file, or cannot be opened for reading), the errno of a failed opening (0 otherwise),
// and the file's identity when it could be opened.
struct FileProbe {
  std::int64_t length = -1;
  int error = 0;
  FileIdentity identity;
  unsigned type = 0;  // the file type bits of st_mode when it could be opened (S_IFDIR, S_IFIFO …)
  unsigned owner = 0; // its owner's user id then
};
FileProbe ProbeFile(const std::string& path) noexcept;

// The length in bytes of the ordinary file at path; -1 when it does not exist, is not an
// ordinary file, or cannot be opened for reading. Never raises.
std::int64_t FileLength(const std::string& path) noexcept;

} // namespace enummern::files
