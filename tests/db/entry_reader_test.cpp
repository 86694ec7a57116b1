#include "db/app_error.h"
#include "db/entry_reader.h"
#include "db/number_packing.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

using namespace enummern;
using namespace enummern::testing;

namespace {

Entry Read(const TestDatabase& db, int n) {
  auto e = ReadEntry(db.dat(), db.idx(), n);
  EXPECT_TRUE(e.has_value());
  return e.value_or(Entry{});
}

void ExpectError(ErrorKind kind, const std::function<void()>& f) {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.kind(), kind) << e.what();
  }
}

} // namespace

TEST(EntryReader, FirstLineSplitsIntoNumberAndName) {
  struct Case {
    const char* line1;
    const char* enr;
    const char* name;
  };
  const Case cases[] = {
      {"E100  Kurkumin", "E100", "Kurkumin"},
      {"E160a Carotine  ", "E160a", "Carotine"},
      {"E999  ", "E999", ""},
      {"E100   Kurkumin", "E100", " Kurkumin"},
      {"E1|00 a|b", "E1|00", "a|b"},
  };
  for (const Case& c : cases) {
    TestDatabase db({c.line1, "h", "v", "p", "a"});
    const Entry e = Read(db, 1);
    EXPECT_EQ(e.number, c.enr) << c.line1;
    EXPECT_EQ(e.name, c.name) << c.line1;
  }
}

TEST(EntryReader, LinesTwoToFiveArePrepared) {
  struct Case {
    std::string line;
    std::string shown;
  };
  const Case cases[] = {
      {"-", "* KEIN EINTRAG *"}, {"  -  ", "* KEIN EINTRAG *"},  {"--", "--"},       {"", ""},
      {"  Eier  ", "Eier"},      {" eins|zwei", "eins\r\nzwei"}, {"\t-\t", "\t-\t"}, {"| x |", "\r\n x \r\n"},
  };
  for (const Case& c : cases) {
    TestDatabase db({"E100  X", c.line, c.line, c.line, c.line});
    const Entry e = Read(db, 1);
    EXPECT_EQ(e.origin, c.shown) << c.line;
    EXPECT_EQ(e.effects, c.shown) << c.line;
  }
}

TEST(EntryReader, ThreeEntriesWithExtraLinesAndLongLineFive) {
  const std::string long5(300, 'x');
  TestDatabase db({"E100  A", "h1", "v1", "p1", long5, "sechs", "sieben", "E101  B", "h2", "v2", "p2", "a2", "E102  C",
                   "h3", "v3", "p3", "a3"});
  EXPECT_EQ(ReadBytes(db.idx()).size(), 40u);
  EXPECT_EQ(Read(db, 1).effects, std::string(255, 'x'));
  EXPECT_EQ(Read(db, 2), (Entry{"E101", "B", "h2", "v2", "p2", "a2"}));
  EXPECT_EQ(Read(db, 3), (Entry{"E102", "C", "h3", "v3", "p3", "a3"}));
}

TEST(EntryReader, SlotWithPositionZeroGivesNothing) {
  TestDatabase db({"E100  A", "h", "v", "p", "a"});
  PatchIndex(db, 10, packing::Int32Bytes(0));
  EXPECT_FALSE(ReadEntry(db.dat(), db.idx(), 1).has_value());
}

TEST(EntryReader, FailuresRaiseGermanErrors) {
  TestDatabase db({"E100  A", "h", "v", "p", "a"});
  const std::string good = ReadBytes(db.idx());
  // Slot 0 is the header: an empty line 1.
  ExpectError(ErrorKind::InvalidCall, [&] { ReadEntry(db.dat(), db.idx(), 0); });
  // Past the end of the index.
  ExpectError(ErrorKind::InputPastEnd, [&] { ReadEntry(db.dat(), db.idx(), 2); });

  // Each spoils entry 1's slot of the good index in one place.
  const struct {
    std::size_t offset;
    std::string bytes;
    ErrorKind expected;
  } spoilt[] = {
      {10, packing::Int32Bytes(-5), ErrorKind::BadRecordNumber},
      {10, packing::Int32Bytes(10000), ErrorKind::InputPastEnd},
      {14, std::string(1, '\5'), ErrorKind::InvalidCall}, // line 1 "E100 " of five characters
  };
  for (const auto& s : spoilt) {
    SCOPED_TRACE("spoilt at byte " + std::to_string(s.offset) + ": " + std::to_string(static_cast<int>(s.expected)));
    WriteBytes(db.idx(), good);
    PatchIndex(db, s.offset, s.bytes);
    ExpectError(s.expected, [&] { ReadEntry(db.dat(), db.idx(), 1); });
  }

  WriteBytes(db.idx(), good);
  std::filesystem::remove(db.dat());
  ExpectError(ErrorKind::FileNotFound, [&] { ReadEntry(db.dat(), db.idx(), 1); });
  EXPECT_FALSE(std::filesystem::exists(db.dat())) << "a vanished file must not be created";
}

TEST(EntryReader, ExpandBreaksWithSpaces) {
  EXPECT_EQ(ExpandBreaks("a|b", 2), "a\r\n  b");
  EXPECT_EQ(ExpandBreaks("ab", 3), "ab");
}
