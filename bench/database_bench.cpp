// In-process measurements of the three things a user waits for: building the index, a search
// that walks every entry, and showing one entry. Each comes with a baseline that does only the
// unavoidable part of the same job (the file reads, the comparison), so bench/run can judge
// what our code adds on top instead of judging the machine.
//
// A measure is named BM_<Measure>, its baseline BM_<Measure>_Baseline, or a name of its own after
// the underscore where the baseline is not the plain reads (the search's is our matcher alone). bench/run's table of
// rows says which measure goes with which baseline.

#include "browse/browser.h"
#include "browse/entry_view.h"
#include "browse/search_text.h"
#include "db/binary_file.h"
#include "db/database_opening.h"
#include "db/entry_reader.h"
#include "db/index_builder.h"
#include "db/records.h"
#include "support/database_fixture.h"
#include "support/synthetic_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace enummern;

// The largest database the program accepts, every line close to the length limit: the worst
// case for all three measures. Written once and kept for the whole run.
struct BenchDatabase {
  testing::TempDir dir;
  std::string dat = dir.File("KXB.dat");
  std::string idx = dir.File("KXB.idx");
  // The index build writes here, so the index the other measures read never changes under them.
  std::string scratchIdx = dir.File("build.idx");
  std::int64_t dataLength = 0;
  std::int64_t count = 0;

  BenchDatabase() {
    testing::WriteSyntheticDataFile(dat, testing::BenchmarkOptions());
    BuildIndexFile(dat, idx, nullptr);
    dataLength = InputFile(dat).Length();
    count = EntryCountFromIndexLength(InputFile(idx).Length(), idx);
  }
};

const BenchDatabase* g_db = nullptr;

class NoProgress final : public ProgressSink {
public:
  void ShowProgress(int, int) override {}
};

// The window's part reduced to what a real window cannot avoid either: taking the numbers.
class NullView final : public EntryView {
public:
  void SetDataCaption(const std::string&) override {}
  void SetCounter(std::int64_t n, std::int64_t maxnr) override {
    n_ = n;
    maxnr_ = maxnr;
  }
  void SetField(Field, const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
  void Beep() override { ++beeps; }
  void Notice(const std::string&) override { ++notices; }
  void FocusSearchField() override {}

  std::int64_t beeps = 0;
  std::int64_t notices = 0;

private:
  std::int64_t n_ = 0;
  std::int64_t maxnr_ = 0;
};

// ---- 1. Index build --------------------------------------------------------------------------

void BM_IndexBuild(benchmark::State& state) {
  NoProgress sink;
  for (auto _ : state) {
    BuildIndexFile(g_db->dat, g_db->scratchIdx, &sink);
  }
  state.SetBytesProcessed(state.iterations() * g_db->dataLength);
}

// What any safe writer of the index pays besides our code: read the whole data file into memory
// in blocks of the index builder's size (the same number of reads on both sides), then write a
// file of the index's size aside, wait until it is on the disk and give it its name. The wait for
// the disk is most of the build's wall time; a baseline without it would measure the disk, not us.
void BM_IndexBuild_Baseline(benchmark::State& state) {
  std::vector<char> memory(static_cast<std::size_t>(g_db->dataLength));
  const std::string index(static_cast<std::size_t>(10 * (g_db->count + 1)), '\0');
  const std::string aside = g_db->scratchIdx + ".baseline";
  const std::string named = g_db->scratchIdx + ".baseline.idx";
  const auto length = static_cast<std::size_t>(g_db->dataLength);
  for (auto _ : state) {
    {
      const InputFile file(g_db->dat);
      std::size_t done = 0;
      while (done < length) {
        const std::size_t got = file.ReadBlock(static_cast<std::int64_t>(done), memory.data() + done,
                                               std::min(kReadBlockSize, length - done));
        if (got == 0) {
          break;
        }
        done += got;
      }
    }
    benchmark::DoNotOptimize(memory.data());
    benchmark::ClobberMemory();
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, index.data(), index.size()) == static_cast<ssize_t>(index.size()) &&
                         ::fdatasync(fd) == 0 && ::rename(aside.c_str(), named.c_str()) == 0;
    const bool closed = fd < 0 || ::close(fd) == 0;
    if (!written || !closed) {
      state.SkipWithError("die Basis konnte ihre Datei nicht schreiben");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * g_db->dataLength);
}

// ---- 2. Search that finds nothing ------------------------------------------------------------

constexpr const char* kAbsent = "NICHTDA";

void BM_SearchNoHit(benchmark::State& state) {
  NullView view;
  Browser b(view);
  b.Open({g_db->dat, g_db->idx}, g_db->count, 1);
  for (auto _ : state) {
    b.ResetSearch();
    b.Search(kAbsent);
  }
  // Every run must have walked to the end and said so, or the figure measures something else.
  if (view.notices != static_cast<std::int64_t>(state.iterations())) {
    state.SkipWithError("the search found an entry");
  }
  state.SetItemsProcessed(state.iterations() * g_db->count);
}

// The decoded first lines, read as the search reads them, in memory before the clock starts.
std::vector<std::string> FirstLines() {
  EntryScan scan(g_db->dat, g_db->idx);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(g_db->count));
  for (std::int64_t n = 1; n <= g_db->count; ++n) {
    lines.emplace_back(scan.FirstLine(scan.Slot(n)));
  }
  return lines;
}

// Our matcher alone over the same lines in memory: what is left of the search without the files.
void BM_SearchNoHit_MatcherInMemory(benchmark::State& state) {
  const std::vector<std::string> lines = FirstLines();
  std::int64_t hits = 0;
  for (auto _ : state) {
    LineMatcher matcher(SearchForm(kAbsent));
    for (const std::string& line : lines) {
      hits += matcher.Matches(line) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  if (hits != 0) {
    state.SkipWithError("the scan found an entry");
  }
  state.SetItemsProcessed(state.iterations() * g_db->count);
}

// ---- 3. Showing one entry --------------------------------------------------------------------

// Jumps across the whole file, as the scroll bar does, instead of showing one entry whose
// bytes stay in the CPU caches. 7919 is prime and shares no factor with 32767 = 7 * 31 * 151,
// so every entry comes up in turn.
std::int64_t NextEntry(std::int64_t n) {
  return (n - 1 + 7919) % g_db->count + 1;
}

void BM_ShowEntry(benchmark::State& state) {
  NullView view;
  Browser b(view);
  b.Open({g_db->dat, g_db->idx}, g_db->count, 1);
  std::int64_t n = 1;
  for (auto _ : state) {
    b.ShowEntry(n);
    n = NextEntry(n);
  }
  if (view.beeps != 0) {
    state.SkipWithError("an entry number was refused");
  }
  state.SetItemsProcessed(state.iterations());
}

// One slot read and five line reads, both files already open.
void BM_ShowEntry_Baseline(benchmark::State& state) {
  const InputFile data(g_db->dat);
  const InputFile index(g_db->idx);
  std::int64_t n = 1;
  for (auto _ : state) {
    const IndexRecord rec = ReadIndexRecord(index, n);
    std::int64_t pos = rec.position;
    for (const std::uint8_t len : rec.lineLengths) {
      const std::string text = ReadText(data, pos, len);
      benchmark::DoNotOptimize(text.data());
      pos += len + 2;
    }
    n = NextEntry(n);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IndexBuild_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchNoHit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchNoHit_MatcherInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowEntry)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ShowEntry_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  const BenchDatabase db;
  if (db.count != kMaxEntries) {
    std::fprintf(stderr, "synthetic database holds %lld entries, expected %d\n", static_cast<long long>(db.count),
                 static_cast<int>(kMaxEntries));
    return 1;
  }
  g_db = &db;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
