#pragma once
// What the fuzz targets share: one scratch folder per process whose files each run
// overwrites, and a way to cut one input into parts.

#include "support/database_fixture.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace enummern::fuzz {

// A file in the process's scratch folder, which is removed when the process ends. fuzz/run
// points the temporary folder at memory where it can: the index builder syncs every index.
inline std::string ScratchFile(const std::string& name) {
  static const testing::TempDir dir;
  return dir.File(name);
}

using testing::ReadBytes;
using testing::WriteBytes;

// Takes bytes from the front of the input; what is left is the rest.
class InputCutter {
public:
  InputCutter(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  // A number from the next two bytes (0 when the input has run out).
  std::uint16_t Number16() {
    std::uint16_t v = 0;
    for (int k = 0; k < 2 && !rest_.empty(); ++k) {
      v = static_cast<std::uint16_t>(v << 8 | static_cast<unsigned char>(rest_.front()));
      rest_.remove_prefix(1);
    }
    return v;
  }
  std::uint8_t Byte() {
    if (rest_.empty()) {
      return 0;
    }
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  // The next `size` bytes, or all that is left.
  std::string_view Take(std::size_t size) {
    const std::string_view part = rest_.substr(0, size);
    rest_.remove_prefix(part.size());
    return part;
  }
  std::string_view Rest() const { return rest_; }

private:
  std::string_view rest_;
};

// How many of an index's entries a run reads: the first ones meet every kind of slot, and all of
// them would make every run slow.
inline constexpr std::int64_t kEntriesRead = 20;

} // namespace enummern::fuzz

// A broken promise of the code under test: print it and abort so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                                               \
  do {                                                                                                                 \
    if (!(cond)) {                                                                                                     \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);                                    \
      std::abort();                                                                                                    \
    }                                                                                                                  \
  } while (0)
