#include "support/synthetic_database.h"

#include "db/records.h"
#include "support/database_fixture.h"

#include <random>

namespace enummern::testing {
namespace {

// Filler without "E", "e", "|", CR or LF, so only the chosen places carry meaning.
std::string Filler(std::mt19937& rng, std::size_t length) {
  static constexpr char kChars[] = "abcdfghijklmnopqrstuvwxyzABCDFGHIJKLMNOPQRSTUVWXYZ0123456789 \xE4\xF6\xFC\xDF,.-";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  std::string s(length, ' ');
  for (char& c : s) {
    c = kChars[pick(rng)];
  }
  if (!s.empty()) {
    s[0] = 'x';
  }
  return s;
}

std::size_t Length(std::mt19937& rng, bool longLines, std::size_t low, std::size_t high) {
  if (longLines) {
    low = high - 10;
  }
  return std::uniform_int_distribution<std::size_t>(low, high)(rng);
}

} // namespace

std::string SyntheticPlainText(const SyntheticOptions& o) {
  std::mt19937 rng(o.seed);
  std::string text;
  text.reserve(static_cast<std::size_t>(o.entries) * (o.longLines ? 1300 : 700));
  for (int k = 1; k <= o.entries; ++k) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
    std::string line1 = "E";
    line1 += std::to_string(k);
    line1.resize(6, ' ');
    line1 += "SYN";
    line1 += std::to_string(k);
    line1 += "X ";
    const std::size_t len1 = std::max(line1.size(), Length(rng, o.longLines, 6, 255));
    line1 += Filler(rng, len1 - line1.size());
    text += line1 + "\r\n";
    for (int j = 2; j <= 5; ++j) {
      std::string line = Filler(rng, Length(rng, o.longLines, 0, j == 5 ? 300 : 255));
      if (line.size() > 8 && k % 7 == 0) {
        line[line.size() / 2] = '|';
      }
      if (k % 11 == j) {
        line = " - ";
      }
      text += line + "\r\n";
    }
  }
  return text;
}

void WriteSyntheticDataFile(const std::string& path, const SyntheticOptions& options) {
  WriteDataFile(path, SyntheticPlainText(options));
}

SyntheticOptions BenchmarkOptions() {
  return SyntheticOptions{.entries = kMaxEntries, .seed = 1, .longLines = true};
}

} // namespace enummern::testing
