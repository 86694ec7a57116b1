#pragma once
// Synthetic databases of any size up to 32767 entries, for tests and benchmarks.

#include <cstdint>
#include <string>

namespace enummern::testing {

struct SyntheticOptions {
  int entries = 1000;
  std::uint32_t seed = 1;
  // Long lines: every line near the 255-byte limit (line 5 beyond it). Otherwise lengths are
  // spread over everything allowed: line 1 from 6 to 255 bytes, lines 2 to 4 from 0 to 255,
  // line 5 from 0 to 300.
  bool longLines = false;
};

// The plain text (CR LF line ends) of a well-formed database. Entry k's line 1 starts with
// "E<k>" and holds the word "SYN<k>X" so a search can aim at single entries.
std::string SyntheticPlainText(const SyntheticOptions& options);
// Writes it encoded to path.
void WriteSyntheticDataFile(const std::string& path, const SyntheticOptions& options);

// The benchmarks' database, the same for the in-process and the whole-program measures: the
// largest the program accepts, every line close to the length limit.
SyntheticOptions BenchmarkOptions();

} // namespace enummern::testing
