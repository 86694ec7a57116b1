#include "db/app_error.h"
#include "db/entry_reader.h"
#include "db/number_packing.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

using namespace enummern;
using namespace enummern::testing;

namespace {

Entry Read(const TestDatabase& db, int n) {
  auto e = ReadEntry(db.dat(), db.idx(), n);
  EXPECT_TRUE(e.has_value());
  return e.value_or(Entry{});
}

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const AppError& e) {
    return e.what();
  }
  return "(kein Fehler)";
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
  // Slots that send a read past the end of a file or to a negative position, or that place a line
  // where the data file has none, name the index.
  const std::string faulty = "Datei '" + db.idx() + "' ist fehlerhaft!";
  EXPECT_EQ(ErrorOf([&] { ReadEntry(db.dat(), db.idx(), 2); }), faulty) << "past the end of the index";
  const struct {
    std::size_t offset;
    std::string bytes;
    std::string message;
  } spoilt[] = {
      {10, packing::Int32Bytes(-5), faulty}, {10, packing::Int32Bytes(10000), faulty},
      {15, std::string(1, '\xFF'), faulty}, // line 2 running past the end
      {14, std::string(1, '\5'), faulty},   // line 1 "E100 "
      {15, std::string(1, '\0'), faulty},   // line 2 one byte short
      {10, packing::Int32Bytes(3), faulty}, // not at the start of a line
  };
  for (const auto& s : spoilt) {
    SCOPED_TRACE("spoilt at byte " + std::to_string(s.offset));
    WriteBytes(db.idx(), good);
    PatchIndex(db, s.offset, s.bytes);
    EXPECT_EQ(ErrorOf([&] { ReadEntry(db.dat(), db.idx(), 1); }), s.message);
    EntryScan scan(db.dat(), db.idx());
    EXPECT_EQ(ErrorOf([&] { scan.Line(scan.Slot(1), s.offset == 14 || s.offset == 10 ? 0 : 1); }), s.message);
  }
  WriteBytes(db.idx(), good);
  EntryScan scan(db.dat(), db.idx());
  EXPECT_EQ(ErrorOf([&] { scan.Slot(2); }), faulty);

  WriteBytes(db.idx(), good);
  std::filesystem::remove(db.dat());
  ExpectError(ErrorKind::FileNotFound, [&] { ReadEntry(db.dat(), db.idx(), 1); });
  EXPECT_FALSE(std::filesystem::exists(db.dat())) << "a vanished file must not be created";
}

// The index's positions belong to the data file as the opening found it. Another file in its
// place, or the same file changed, is named as such before anything is read from it.
TEST(EntryReader, DataFileChangedSinceTheOpeningIsNamed) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const TestDatabase&)> change; // none: unchanged
  };
  const Case cases[] = {
      {"unchanged", nullptr},
      {"another file of the same length renamed into its place",
       [](const TestDatabase& db) {
         WriteDataFile(db.dat() + ".neu", PlainText(SampleEntry(2)));
         fs::rename(db.dat() + ".neu", db.dat());
       }},
      {"rewritten in place, longer",
       [](const TestDatabase& db) { WriteDataFile(db.dat(), PlainText(SampleEntry(10))); }},
      {"rewritten in place, same bytes, later",
       [](const TestDatabase& db) {
         fs::last_write_time(db.dat(), fs::last_write_time(db.dat()) + std::chrono::seconds(5));
       }},
      {"rewritten in place, same bytes, its time put back",
       [](const TestDatabase& db) {
         const auto time = fs::last_write_time(db.dat());
         WriteDataFile(db.dat(), PlainText(SampleEntry(1)));
         fs::last_write_time(db.dat(), time);
       }},
  };
  for (const Case& c : cases) {
    TestDatabase db(SampleEntry(1));
    const FileIdentity opened = InputFile(db.dat()).Identity();
    if (c.change) {
      c.change(db);
    }
    const std::string expected =
        c.change ? "Datei '" + db.dat() + "' wurde seit dem Programmstart geändert!" : "(kein Fehler)";
    EXPECT_EQ(ErrorOf([&] { ReadEntry(db.dat(), db.idx(), 1, opened); }), expected) << c.name;
    EXPECT_EQ(ErrorOf([&] { EntryScan scan(db.dat(), db.idx(), opened); }), expected) << c.name;
    // Not asked to check the file, a read still finds out whether the slot fits it.
    const bool fits = c.name != std::string("rewritten in place, longer");
    EXPECT_EQ(ErrorOf([&] { ReadEntry(db.dat(), db.idx(), 1); }),
              fits ? "(kein Fehler)" : "Datei '" + db.idx() + "' ist fehlerhaft!")
        << c.name;
  }
}

// A read the disk fails (EIO) names the file: /proc/self/mem fails every read at offset 0 so.
TEST(EntryReader, FailingReadNamesTheFile) {
  const InputFile mem("/proc/self/mem");
  char buffer[16];
  EXPECT_EQ(ErrorOf([&] { mem.ReadBlock(0, buffer, sizeof buffer); }),
            "Kann '/proc/self/mem' nicht lesen (Fehler beim Lesen oder Schreiben der Datei)!");
}

TEST(EntryReader, ExpandBreaksWithSpaces) {
  EXPECT_EQ(ExpandBreaks("a|b", 2), "a\r\n  b");
  EXPECT_EQ(ExpandBreaks("ab", 3), "ab");
}
