// Any data bytes: the builder writes an index for them without a crash, reporting progress by
// its rules; every slot of what it wrote reads back (or fails with AppError); and the scanner
// gives the same bytes from memory, decoded or stored, in slices of any size.

#include "fuzz_support.h"

#include "db/app_error.h"
#include "db/binary_file.h"
#include "db/codec.h"
#include "db/entry_reader.h"
#include "db/index_builder.h"
#include "db/number_packing.h"
#include "db/records.h"

#include <algorithm>

using namespace enummern;
using namespace enummern::fuzz;

namespace {

class CheckingSink : public ProgressSink {
public:
  void ShowProgress(int percent, int bar) override {
    FUZZ_CHECK(percent >= 1 && percent <= 100);
    FUZZ_CHECK(percent > last);
    FUZZ_CHECK(bar >= 0 && bar <= 53);
    FUZZ_CHECK(bar >= lastBar);
    last = percent;
    lastBar = bar;
    ++calls;
  }
  int last = 0;
  int lastBar = 0;
  int calls = 0;
};

// The scanner fed from memory in slices whose sizes come from `cuts`.
std::string ScanInSlices(std::string_view bytes, bool stored, std::string_view cuts) {
  std::string out;
  CheckingSink sink;
  IndexScanner scanner(static_cast<std::int32_t>(bytes.size()), &sink, out);
  std::size_t k = 0;
  while (!bytes.empty()) {
    const std::size_t n = std::min<std::size_t>(
        bytes.size(), cuts.empty() ? bytes.size() : 1 + static_cast<unsigned char>(cuts[k++ % cuts.size()]) % 64);
    if (stored) {
      scanner.FeedStored(bytes.data(), n);
    } else {
      scanner.Feed(bytes.data(), n);
    }
    bytes.remove_prefix(n);
  }
  scanner.Finish();
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  InputCutter in(bytes, size);
  const std::string_view cuts = in.Take(in.Byte() % 8);
  const std::string_view stored = in.Rest();

  static const std::string dat = ScratchFile("KXB.dat");
  static const std::string idx = ScratchFile("KXB.idx");
  WriteBytes(dat, stored);
  std::filesystem::remove(idx);

  CheckingSink sink;
  BuildIndexFile(dat, idx, &sink);
  // Rising whole percentages, ending at 100 for any data at all.
  FUZZ_CHECK(sink.last == (stored.empty() ? 0 : 100));
  FUZZ_CHECK(!std::filesystem::exists(idx + ".tmp"));

  const std::string written = ReadBytes(idx);
  FUZZ_CHECK(written.size() >= kSlotSize + 1);
  FUZZ_CHECK(packing::ReadInt32(written) == static_cast<std::int32_t>(stored.size()));

  // The same scan from memory, in slices, on the stored and on the decoded bytes.
  FUZZ_CHECK(ScanInSlices(stored, true, cuts) == written);
  FUZZ_CHECK(ScanInSlices(scrambling::DecodeText(stored), false, cuts) == written);

  const InputFile index(idx);
  const std::int64_t slots = std::min<std::int64_t>(index.Length() / kSlotSize - 1, kEntriesRead);
  for (std::int64_t n = 1; n <= slots; ++n) {
    // Slots of data that is not five lines per entry are out of step; reading them may fail,
    // but only with AppError.
    (void)ReadIndexRecord(index, n);
    try {
      (void)ReadEntry(dat, idx, n);
    } catch (const AppError&) {
    }
  }
  return 0;
}
