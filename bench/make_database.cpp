// Writes the benchmarks' synthetic database (32767 entries, long lines) as a data file and, when
// asked, the first line of every entry as plain text (Windows-1252, CR LF), for a search by
// another program over just those lines.

#include "support/synthetic_database.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Every fifth line, starting with the first: an entry has five lines.
std::string FirstLines(std::string_view text) {
  std::string out;
  std::size_t line = 0;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 2;
    if (line % 5 == 0) {
      out.append(text.substr(0, next));
    }
    text.remove_prefix(next);
    ++line;
  }
  return out;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "Aufruf: enummern_make_database DATEI.dat [ERSTE_ZEILEN.txt]\n");
    return 2;
  }
  const auto options = enummern::testing::BenchmarkOptions();
  enummern::testing::WriteSyntheticDataFile(argv[1], options);
  if (argc == 3) {
    const std::string lines = FirstLines(enummern::testing::SyntheticPlainText(options));
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(lines.data(), 1, lines.size(), out) != lines.size() || std::fclose(out) != 0) {
      std::fprintf(stderr, "enummern_make_database: %s nicht geschrieben\n", argv[2]);
      return 1;
    }
  }
  return 0;
}
