// Any index file beside a good (or any) data file: the opening either gives an entry count
// that the index length and header bear out, or fails with one of its own messages. It never
// writes the index itself: without a working rebuild the file stays as it was.

#include "fuzz_support.h"

#include "db/app_error.h"
#include "db/codec.h"
#include "db/database_opening.h"
#include "db/entry_reader.h"
#include "db/index_builder.h"
#include "db/number_packing.h"
#include "db/records.h"

#include <algorithm>

using namespace enummern;
using namespace enummern::fuzz;

namespace {

// Five entries as the data tool writes them.
std::string SampleData() {
  std::string plain;
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    plain += "E10" + n + "  Stoff " + n + "\r\nHerkunft\r\nVerwendung " + n + "\r\n-\r\nkeine|bekannt\r\n";
  }
  plain += "*\r\n";
  return scrambling::EncodeText(plain);
}

enum class Rebuild { Nothing, Build, Fail };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  InputCutter in(bytes, size);
  const std::uint8_t flags = in.Byte();
  const auto rebuild = static_cast<Rebuild>((flags & 3) % 3);
  const bool ownData = flags & 4;        // the data file from the input too
  const bool indexMissing = flags & 8;   // no index file at all
  const bool indexIsFolder = flags & 16; // a folder where the index should be
  const std::string_view dataPart = ownData ? in.Take(in.Number16()) : std::string_view();
  const std::string_view indexBytes = in.Rest();

  static const std::string sample = SampleData();
  static const std::string dat = ScratchFile("KXB.dat");
  static const std::string idx = ScratchFile("KXB.idx");
  const std::string_view data = ownData ? dataPart : std::string_view(sample);
  WriteBytes(dat, data);
  std::filesystem::remove_all(idx);
  if (indexIsFolder) {
    std::filesystem::create_directory(idx);
  } else if (!indexMissing) {
    WriteBytes(idx, indexBytes);
  }
  const std::string before = indexIsFolder || indexMissing ? std::string() : std::string(indexBytes);

  int builds = 0;
  OpenedDatabase opened;
  try {
    opened = OpenDatabase({dat, idx}, [&](const IndexBuild& plan) {
      ++builds;
      if (rebuild == Rebuild::Build) {
        return BuildIndexFile(plan, nullptr);
      }
      if (rebuild == Rebuild::Fail) {
        throw AppError(ErrorKind::PermissionDenied);
      }
      return idx;
    });
  } catch (const AppError& e) {
    const std::string message = e.what();
    FUZZ_CHECK(!data.empty());
    FUZZ_CHECK(!std::filesystem::exists(idx + ".tmp"));
    // After a failed build the message gives the build's cause: "… (cause)!".
    const auto is = [&](const std::string& base) {
      const std::string stem = base.substr(0, base.size() - 1) + " (";
      return message == base || (message.starts_with(stem) && message.ends_with(")!"));
    };
    // A build that fails on its own names its path and cause; an index that a build left as it
    // was, or that does not fit the data file it was made from, names that.
    FUZZ_CHECK(is(MsgCannotOpen(idx)) || message == MsgIndexFaulty(idx) || is(MsgIndexFaultyNotRebuilt(idx)) ||
               is(MsgIndexStale(idx)) || message == MsgCannotSetEntry() || message == MsgDataFaulty(dat) ||
               message == MsgChangedDuringBuild(dat) || message == MsgTooManyEntries(dat) ||
               message.starts_with("Kann '" + idx + "' nicht schreiben ("));
    if (rebuild != Rebuild::Build && !indexIsFolder && !indexMissing) {
      FUZZ_CHECK(ReadBytes(idx) == before);
    }
    return 0;
  }
  FUZZ_CHECK(builds <= 1);
  FUZZ_CHECK(!std::filesystem::exists(idx + ".tmp"));
  if (data.empty()) {
    FUZZ_CHECK(opened.dataMissing && builds == 0);
    return 0;
  }
  FUZZ_CHECK(!opened.dataMissing);
  const std::string index = ReadBytes(idx);
  if (rebuild != Rebuild::Build) {
    FUZZ_CHECK(index == before);
  }
  FUZZ_CHECK(index.size() % kSlotSize == 0 && index.size() >= kSlotSize);
  FUZZ_CHECK(opened.count == static_cast<std::int64_t>(index.size()) / kSlotSize - 1);
  FUZZ_CHECK(opened.count <= kMaxEntries);
  FUZZ_CHECK(packing::ReadInt32(index) == static_cast<std::int32_t>(data.size()));
  if (!ownData && builds == 1) {
    FUZZ_CHECK(opened.count == 5); // a fresh index of the sample
  }
  for (std::int64_t n = 1; n <= std::min<std::int64_t>(opened.count, kEntriesRead); ++n) {
    try {
      (void)ReadEntry(dat, idx, n);
    } catch (const AppError&) {
    }
  }
  return 0;
}
