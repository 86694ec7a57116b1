#include "db/app_error.h"
#include "db/codec.h"
#include "db/index_builder.h"
#include "db/number_packing.h"
#include "support/database_fixture.h"
#include "support/synthetic_database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace enummern;
using namespace enummern::testing;
using packing::Int32Bytes;

namespace {

struct Report {
  int percent;
  int bar;
  bool operator==(const Report&) const = default;
};

class RecordingSink : public ProgressSink {
public:
  void ShowProgress(int percent, int bar) override { reports.push_back({percent, bar}); }
  std::vector<Report> reports;
};

std::string Slot(std::int32_t pos, std::vector<int> lens) {
  std::string s = Int32Bytes(pos);
  for (int l : lens) {
    s += static_cast<char>(l);
  }
  return s;
}

std::string BuildFor(const std::string& plain) {
  TempDir dir;
  WriteDataFile(dir.File("d.dat"), plain);
  BuildIndexFile(dir.File("d.dat"), dir.File("d.idx"), nullptr);
  return ReadBytes(dir.File("d.idx"));
}

// The reports of a byte-by-byte scan: at byte i whenever 100*i/L (rounded down) changes,
// with 53*i/L rounded half to even.
std::vector<Report> Reference(std::int64_t length) {
  std::vector<Report> out;
  int last = 0;
  for (std::int64_t i = 1; i <= length; ++i) {
    const int pct = static_cast<int>(100 * i / length);
    if (pct != last) {
      const double exact = 53.0 * static_cast<double>(i) / static_cast<double>(length);
      out.push_back({pct, static_cast<int>(std::nearbyint(exact))});
      last = pct;
    }
  }
  return out;
}

// Another build still writing: a half-written temporary index whose lock it holds until End.
class LiveBuild {
public:
  explicit LiveBuild(const std::string& temporary) {
    WriteBytes(temporary, "halb fertig");
    fd_ = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
  }
  ~LiveBuild() { End(); }
  LiveBuild(const LiveBuild&) = delete;
  LiveBuild& operator=(const LiveBuild&) = delete;

  bool Holds() const { return locked_; }
  void End() {
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }

private:
  int fd_ = -1;
  bool locked_ = false;
};

} // namespace

TEST(IndexBuilder, MixedDataFileGivesTheDescribedIndexByteForByte) {
  const std::string line300(300, 'x');
  const std::vector<std::string> lines = {"Vorspann eins",
                                          "Vorspann zwei", // before the first entry: no trace
                                          "E100  A",
                                          "h",
                                          "v",
                                          "p",
                                          "a", // five lines
                                          "e101  b",
                                          "h",
                                          "",
                                          "p",
                                          "a",
                                          "sechs",
                                          "sieben",
                                          "acht", // small e, empty line 3, eight lines
                                          "E102  C",
                                          line300,
                                          "v",
                                          "p",
                                          "a", // 300-byte line 2
                                          "E103  D",
                                          "h",
                                          "v",
                                          "p", // only four lines
                                          "*"};
  const std::string plain = PlainText(lines);
  // Positions: two lines of 13 bytes + CR LF each come first.
  const std::int32_t p100 = 31;
  const std::int32_t p101 = p100 + 9 + 4 * 3;
  const std::int32_t p102 = p101 + 9 + 3 + 2 + 3 + 3 + 7 + 8 + 6;
  const std::int32_t p103 = p102 + 9 + 302 + 3 * 3;
  const std::string expected = IndexHeader(static_cast<std::int64_t>(plain.size())) + Slot(p100, {7, 1, 1, 1, 1}) +
                               '\0' + Slot(p101, {7, 1, 0, 1, 1}) + '\0' + Slot(p102, {7, 255, 1, 1, 1}) + '\0' +
                               Slot(p103, {7, 1, 1, 1}) + '\0';
  const std::string index = BuildFor(plain);
  EXPECT_EQ(index, expected);
  EXPECT_EQ(index.size(), 10u * 5 - 1) << "four-line entry makes it one byte short";
}

TEST(IndexBuilder, EdgeFiles) {
  EXPECT_EQ(BuildFor(PlainText({"kein Eintrag"})).size(), 11u);
  EXPECT_EQ(BuildFor(PlainText({"E1    a", "h", "v", "p", "a"})).substr(10, 4), Int32Bytes(1));
  // A final "*" changes nothing.
  const auto plain = PlainText({"E1    a", "h", "v", "p", "a"});
  EXPECT_EQ(BuildFor(plain + "*\r\n").substr(4), BuildFor(plain).substr(4));
  // A last line without line end leaves no trace: one byte short.
  EXPECT_EQ(BuildFor(PlainText({"E1    a", "h", "v", "p"}) + "a").size(), 19u);
}

TEST(IndexBuilder, ProgressFallsOnTheBytesOfAByteByByteScan) {
  for (std::int64_t length : {1, 7, 50, 99, 100, 101, 200, 1000, 4099, 300001}) {
    const std::vector<Report> expected = Reference(length);
    // Fed in one piece, byte by byte, and in odd slices: always the same reports.
    for (std::size_t slice : {std::size_t{1}, std::size_t{3}, std::size_t{4096}, static_cast<std::size_t>(length)}) {
      RecordingSink sink;
      std::string out;
      IndexScanner scanner(static_cast<std::int32_t>(length), &sink, out);
      const std::string bytes(static_cast<std::size_t>(length), 'x');
      for (std::size_t at = 0; at < bytes.size(); at += slice) {
        scanner.Feed(bytes.data() + at, std::min(slice, bytes.size() - at));
      }
      EXPECT_EQ(sink.reports, expected) << "length " << length << " slice " << slice;
    }
  }
}

TEST(IndexBuilder, ProgressExamples) {
  const auto r50 = Reference(50);
  ASSERT_EQ(r50.size(), 50u);
  EXPECT_EQ(r50.front().percent, 2);
  const auto r1000 = Reference(1000);
  ASSERT_EQ(r1000.size(), 100u);
  EXPECT_EQ(r1000[49], (Report{50, 26}));
  EXPECT_EQ(r1000[99], (Report{100, 53}));
  const auto r200 = Reference(200);
  EXPECT_EQ(r200[0], (Report{1, 1}));
  EXPECT_EQ(r200[49], (Report{50, 26}));
  EXPECT_EQ(IndexScanner::BarLength(500, 1000), 26);
  EXPECT_EQ(IndexScanner::BarLength(300, 200), 80);
}

TEST(IndexBuilder, FileBuildReportsLikeTheScanner) {
  TempDir dir;
  const std::string plain(123457, 'q');
  WriteDataFile(dir.File("d.dat"), plain);
  RecordingSink sink;
  BuildIndexFile(dir.File("d.dat"), dir.File("d.idx"), &sink);
  EXPECT_EQ(sink.reports, Reference(123457));
}

TEST(IndexBuilder, MissingDataFileWritesNoIndex) {
  TempDir dir;
  EXPECT_THROW(BuildIndexFile(dir.File("fehlt.dat"), dir.File("x.idx"), nullptr), AppError);
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.idx")));
}

namespace {

class FailingSink : public ProgressSink {
public:
  explicit FailingSink(int failAt) : failAt_(failAt) {}
  void ShowProgress(int percent, int) override {
    if (percent >= failAt_) {
      throw std::runtime_error("build cut off");
    }
  }

private:
  int failAt_;
};

} // namespace

// A build that dies half way leaves the old index, or none: it writes beside the index and
// renames only when done.
TEST(IndexBuilder, BuildThatDiesHalfWayLeavesTheOldIndexOrNone) {
  TempDir dir;
  const std::string dat = dir.File("KXB.dat");
  const std::string idx = dir.File("KXB.idx");
  WriteSyntheticDataFile(dat, {.entries = 2000});
  for (const bool oldIndex : {false, true}) {
    const std::string old = "old index, kept as it is";
    if (oldIndex) {
      WriteBytes(idx, old);
    } else {
      std::filesystem::remove(idx);
    }
    for (const int failAt : {1, 50, 100}) {
      FailingSink sink(failAt);
      EXPECT_THROW(BuildIndexFile(dat, idx, &sink), std::runtime_error);
      EXPECT_EQ(std::filesystem::exists(idx), oldIndex) << failAt;
      if (oldIndex) {
        EXPECT_EQ(ReadBytes(idx), old) << failAt;
      }
      EXPECT_FALSE(std::filesystem::exists(idx + ".tmp")) << failAt;
    }
  }
}

namespace {

// The build as a plain byte-by-byte scan, kept simple on purpose: the scanner must give the
// same index and the same reports from any slicing of the same bytes.
std::string ReferenceIndex(const std::string& plain, std::vector<Report>& reports) {
  const auto length = static_cast<std::int64_t>(plain.size());
  std::string out = IndexHeader(length);
  std::string line;
  std::int64_t lineCount = 0, entryPos = 0;
  bool slotBegun = false;
  int last = 0;
  for (std::int64_t i = 1; i <= length; ++i) {
    const int pct = static_cast<int>(100 * i / length);
    if (pct != last) {
      reports.push_back({pct, IndexScanner::BarLength(i, length)});
      last = pct;
    }
    const char c = plain[static_cast<std::size_t>(i - 1)];
    if (c == '\r') {
      continue;
    }
    if (c != '\n') {
      line += c;
      continue;
    }
    const auto n = static_cast<std::int64_t>(line.size());
    if (line != "*") {
      if (!line.empty() && (line[0] == 'E' || line[0] == 'e')) {
        lineCount = 1;
        entryPos = i - n - 1;
        if (slotBegun) {
          out += '\0';
        }
        out += Int32Bytes(static_cast<std::int32_t>(entryPos));
      } else {
        ++lineCount;
      }
      if (entryPos > 0 && lineCount < 6) {
        slotBegun = true;
        out += static_cast<char>(std::min<std::int64_t>(n, 255));
      }
    }
    line.clear();
  }
  return out + '\0';
}

} // namespace

TEST(IndexBuilder, AnySlicingOfAnyBytesGivesTheByteByByteResult) {
  std::mt19937 rng(7);
  const char alphabet[] = {'\r', '\n', 'E', 'e', '*', 'a', ' ', '\0', '\xFF', 'x'};
  for (int round = 0; round < 300; ++round) {
    // Large inputs too: the scan compares whole 64-byte blocks only between two progress
    // reports, which lie L/100 bytes apart.
    const std::size_t size = round % 4 == 0 ? std::uniform_int_distribution<std::size_t>(10000, 40000)(rng)
                                            : std::uniform_int_distribution<std::size_t>(1, 700)(rng);
    std::string plain(size, ' ');
    for (char& c : plain) {
      c = alphabet[std::uniform_int_distribution<std::size_t>(0, sizeof alphabet - 1)(rng)];
    }
    if (round % 3 == 0) { // long lines too
      plain.insert(plain.size() / 2, std::string(300, 'q'));
    }
    std::vector<Report> expectedReports;
    const std::string expected = ReferenceIndex(plain, expectedReports);
    const std::string stored = scrambling::EncodeText(plain);
    const std::size_t slice = round % 8 == 0 ? plain.size() : std::uniform_int_distribution<std::size_t>(1, 3000)(rng);
    const auto searches = IndexScanner::Available();
    const IndexScanner::LineSearch search = searches[static_cast<std::size_t>(round) % searches.size()];
    for (const bool encoded : {false, true}) {
      RecordingSink sink;
      std::string out;
      IndexScanner scanner(static_cast<std::int32_t>(plain.size()), &sink, out);
      scanner.Use(search);
      const std::string& bytes = encoded ? stored : plain;
      for (std::size_t at = 0; at < bytes.size(); at += slice) {
        const std::size_t n = std::min(slice, bytes.size() - at);
        encoded ? scanner.FeedStored(bytes.data() + at, n) : scanner.Feed(bytes.data() + at, n);
      }
      scanner.Finish();
      ASSERT_EQ(out, expected) << "round " << round << (encoded ? " stored" : " plain") << " search "
                               << static_cast<int>(search);
      ASSERT_EQ(sink.reports, expectedReports) << "round " << round;
    }
  }
}

// In a folder other users can write, anything may wait at the temporary file's name or the
// index's. The build never opens it for writing nor follows it: a file a link points at keeps
// its bytes, a dangling link makes no file, and the index ends up a plain file of its own.
TEST(IndexBuilder, WhatLiesAtTheTemporaryNameIsNeverWrittenThrough) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const std::string& tmp, const std::string& idx, const std::string& victim)> plant;
  };
  const Case cases[] = {
      {"link to another's file", [](auto& tmp, auto&, auto& victim) { fs::create_symlink(victim, tmp); }},
      {"dangling link", [](auto& tmp, auto&, auto& victim) { fs::create_symlink(victim + ".neu", tmp); }},
      {"hard link to another's file", [](auto& tmp, auto&, auto& victim) { fs::create_hard_link(victim, tmp); }},
      {"pipe", [](auto& tmp, auto&, auto&) { ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0); }},
      {"leftover of a build that died", [](auto& tmp, auto&, auto&) { WriteBytes(tmp, std::string(5000, 'x')); }},
      {"the index itself a link", [](auto&, auto& idx, auto& victim) { fs::create_symlink(victim, idx); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TempDir elsewhere;
    const std::string dat = dir.File("KXB.dat");
    const std::string idx = dir.File("KXB.idx");
    const std::string victim = elsewhere.File("briefe.txt");
    WriteDataFile(dat, PlainText(SampleEntry(1)));
    WriteBytes(victim, "nicht anfassen");
    c.plant(idx + ".tmp", idx, victim);
    BuildIndexFile(dat, idx, nullptr);
    EXPECT_EQ(ReadBytes(victim), "nicht anfassen") << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(victim + ".neu"))) << c.name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(idx))) << c.name;
    EXPECT_EQ(ReadBytes(idx), FreshIndex(dat, elsewhere)) << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(idx + ".tmp"))) << c.name;
  }
}

// A folder at the temporary name is nobody's leftover: it stays, and the build fails.
TEST(IndexBuilder, FolderAtTheTemporaryNameFailsTheBuild) {
  TempDir dir;
  const std::string idx = dir.File("KXB.idx");
  WriteDataFile(dir.File("KXB.dat"), PlainText(SampleEntry(1)));
  std::filesystem::create_directory(idx + ".tmp");
  EXPECT_THROW(BuildIndexFile(dir.File("KXB.dat"), idx, nullptr), AppError);
  EXPECT_TRUE(std::filesystem::is_directory(idx + ".tmp"));
  EXPECT_FALSE(std::filesystem::exists(idx));
}

// Two builds at once: a temporary file whose lock is held belongs to a live build. It is left
// alone until that build has renamed it; then the waiting build makes its own.
TEST(IndexBuilder, LiveBuildsFileIsLeftAloneUntilItIsDone) {
  TempDir dir;
  const std::string dat = dir.File("KXB.dat");
  const std::string idx = dir.File("KXB.idx");
  WriteDataFile(dat, PlainText(SampleEntry(1)));
  LiveBuild live(idx + ".tmp");
  ASSERT_TRUE(live.Holds());
  std::thread waiting([&] { BuildIndexFile(dat, idx, nullptr); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadBytes(idx + ".tmp"), "halb fertig");
  EXPECT_FALSE(std::filesystem::exists(idx));
  std::filesystem::rename(idx + ".tmp", idx);
  live.End();
  waiting.join();
  EXPECT_EQ(ReadBytes(idx), FreshIndex(dat, dir));
  EXPECT_FALSE(std::filesystem::exists(idx + ".tmp"));
}

// Every target that does not take the index, whether at its creation or at its rename (a folder
// at the index's name refuses the rename), passes the build to the next; when none takes it, the
// last one's failure is told with its path.
TEST(IndexBuilder, ATargetThatTakesNoIndexPassesTheBuildOn) {
  auto db = TestDatabase::WithEntries(3);
  TempDir elsewhere;
  WriteBytes(elsewhere.File("file"), "");
  const std::string belowFile = elsewhere.File("file/KXB.idx"); // not even root writes there
  const std::string folderInTheWay = elsewhere.File("folder/KXB.idx");
  std::filesystem::create_directories(folderInTheWay);
  const std::string fallback = elsewhere.File("cache/a/KXB.idx");
  const std::string expected = ReadBytes(db.idx());

  EXPECT_EQ(BuildIndexFile({db.dat(), {}, {db.idx(), fallback}}, nullptr), db.idx()) << "the first that takes it";
  EXPECT_FALSE(std::filesystem::exists(fallback));
  for (const std::string& refusing : {belowFile, folderInTheWay}) {
    EXPECT_EQ(BuildIndexFile({db.dat(), {}, {refusing, fallback}}, nullptr), fallback) << refusing;
    EXPECT_EQ(ReadBytes(fallback), expected);
    EXPECT_FALSE(std::filesystem::exists(fallback + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(refusing + ".tmp")) << refusing;
    std::filesystem::remove(fallback);
  }
  try {
    BuildIndexFile({db.dat(), {}, {folderInTheWay, elsewhere.File("file/cache/KXB.idx")}}, nullptr);
    ADD_FAILURE() << "no failure";
  } catch (const AppError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Kann '" + elsewhere.File("file/cache/KXB.idx") + "' nicht schreiben (Datei nicht gefunden)!");
  }
}

namespace {

// Changes the data file at the build's first report.
class ChangingSink : public ProgressSink {
public:
  explicit ChangingSink(std::function<void()> change) : change_(std::move(change)) {}
  void ShowProgress(int, int) override {
    if (change_) {
      change_();
      change_ = nullptr;
    }
  }

private:
  std::function<void()> change_;
};

} // namespace

// An index made while the data file was written would mix its old and new state: such a build
// is given up, naming the data file, and leaves the old index in place.
TEST(IndexBuilder, BuildThatOverlapsAWriteIsGivenUp) {
  struct Case {
    const char* name;
    std::function<void(const std::string& dat)> change;
  };
  const Case cases[] = {
      {"written in place, same length",
       [](const std::string& dat) {
         std::string bytes = ReadBytes(dat);
         bytes[bytes.size() - 3] ^= 1;
         std::FILE* f = std::fopen(dat.c_str(), "r+b");
         std::fwrite(bytes.data(), 1, bytes.size(), f);
         std::fclose(f);
       }},
      {"written in place, its time put back",
       [](const std::string& dat) {
         const auto time = std::filesystem::last_write_time(dat);
         std::string bytes = ReadBytes(dat);
         bytes[bytes.size() - 3] ^= 1;
         std::FILE* f = std::fopen(dat.c_str(), "r+b");
         std::fwrite(bytes.data(), 1, bytes.size(), f);
         std::fclose(f);
         std::filesystem::last_write_time(dat, time);
       }},
      {"cut short", [](const std::string& dat) { std::filesystem::resize_file(dat, 100); }},
      {"replaced by another file",
       [](const std::string& dat) {
         WriteBytes(dat + ".neu", ReadBytes(dat));
         std::filesystem::rename(dat + ".neu", dat);
       }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string dat = dir.File("KXB.dat");
    const std::string idx = dir.File("KXB.idx");
    WriteSyntheticDataFile(dat, {.entries = 2000});
    WriteBytes(idx, "old");
    ChangingSink sink([&] { c.change(dat); });
    try {
      BuildIndexFile(dat, idx, &sink);
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const AppError& e) {
      EXPECT_EQ(std::string(e.what()), "Datei '" + dat + "' wurde während der Indexerstellung geändert!") << c.name;
    }
    EXPECT_EQ(ReadBytes(idx), "old") << c.name;
  }
}

// Another program's build holds the temporary file: this one says so at once, naming the index,
// and goes on when the other is done.
TEST(IndexBuilder, WaitForAnotherBuildIsToldAtOnce) {
  TempDir dir;
  const std::string dat = dir.File("KXB.dat");
  const std::string idx = dir.File("KXB.idx");
  WriteDataFile(dat, PlainText(SampleEntry(1)));
  LiveBuild live(idx + ".tmp");
  ASSERT_TRUE(live.Holds());
  struct WaitingSink : ProgressSink {
    void ShowProgress(int, int) override {}
    void ShowWaiting(const std::string& path) override {
      if (waits++ == 0) {
        first = path;
      }
    }
    std::atomic<int> waits{0};
    std::string first;
  } sink;
  std::thread waiting([&] { BuildIndexFile(dat, idx, &sink); });
  for (int k = 0; k < 200 && sink.waits == 0; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(sink.waits.load(), 0) << "said within a second";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_GT(sink.waits.load(), 1) << "and asked again while it waits";
  std::filesystem::remove(idx + ".tmp");
  live.End();
  waiting.join();
  EXPECT_EQ(sink.first, idx);
  EXPECT_EQ(ReadBytes(idx), FreshIndex(dat, dir));
}
