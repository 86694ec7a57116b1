#pragma once

#include <cstdint>
#include <string>

namespace enummern::files {

// The length in bytes of the ordinary file at path; -1 when it does not exist, is not an
// ordinary file, or cannot be opened for reading. Never raises.
std::int64_t FileLength(const std::string& path) noexcept;

} // namespace enummern::files
