// Writes the benchmarks' synthetic database (32767 entries, long lines) as a data file.

#include "support/synthetic_database.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: enummern_make_database DATEI.dat\n");
    return 2;
  }
  enummern::testing::WriteSyntheticDataFile(argv[1], enummern::testing::BenchmarkOptions());
  return 0;
}
