// Faults found by fuzzing and by fault injection, kept so they stay mended.

#include "db/binary_file.h"
#include "db/index_builder.h"
#include "support/database_fixture.h"
#include "support/synthetic_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

using namespace enummern;
using namespace enummern::testing;

// Two programs started at once on a missing index both build it through the same temporary
// file. The second one's start must not truncate what the first is writing, or the first
// renames a file with a hole of zero bytes into place: an index that looks complete.
TEST(Regression, TwoWritersOfOneFileNeverMakeAHalfWrittenOne) {
  TempDir dir;
  const std::string path = dir.File("KXB.idx");
  const std::string first(200000, 'a');
  const std::string second(200000, 'b');

  auto a = std::make_unique<AtomicOutputFile>(path);
  a->Write(first.substr(0, 100000)); // past the write buffer: the first block is on disk
  auto other = std::async(std::launch::async, [&] {
    AtomicOutputFile b(path);
    b.Write(second);
    b.Commit();
  });
  // The second writer waits for the first (or would truncate its file here).
  EXPECT_EQ(other.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  a->Write(first.substr(100000));
  a->Commit();
  a.reset();
  const std::string afterFirst = ReadBytes(path);
  EXPECT_TRUE(afterFirst == first || afterFirst == second) << "a mixed file of " << afterFirst.size() << " bytes";
  other.get();
  EXPECT_EQ(ReadBytes(path), second);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The same with whole index builds: however two builds overlap, the index is whole.
TEST(Regression, OverlappingIndexBuildsLeaveAWholeIndex) {
  TempDir dir;
  const std::string dat = dir.File("KXB.dat");
  const std::string idx = dir.File("KXB.idx");
  WriteSyntheticDataFile(dat, {.entries = 20000});
  const std::string expected = FreshIndex(dat, dir);
  for (int round = 0; round < 5; ++round) {
    std::filesystem::remove(idx);
    auto one = std::async(std::launch::async, [&] { BuildIndexFile(dat, idx, nullptr); });
    auto two = std::async(std::launch::async, [&] { BuildIndexFile(dat, idx, nullptr); });
    one.get();
    two.get();
    EXPECT_EQ(ReadBytes(idx), expected) << round;
    EXPECT_FALSE(std::filesystem::exists(idx + ".tmp")) << round;
  }
}
