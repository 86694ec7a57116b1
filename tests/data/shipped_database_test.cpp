// The database we ship: every entry from the source reaches the program intact.

#include "browse/lookup.h"
#include "db/cp1252.h"
#include "db/entry_reader.h"
#include "db/index_builder.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

using namespace enummern;
using namespace enummern::testing;

namespace {

struct SourceEntry {
  std::string number; // "E160a"
  std::vector<std::string> lines;
};

std::vector<SourceEntry> ReadSource() {
  std::istringstream in(ReadBytes(ENUMMERN_DATA_SOURCE));
  std::vector<SourceEntry> entries;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && (line[0] == 'E' || line[0] == 'e')) {
      entries.push_back({line.substr(0, line.find(' ')), {}});
    }
    if (!entries.empty()) {
      entries.back().lines.push_back(line);
    }
  }
  return entries;
}

// E160a -> (160, 'a'): the order of the numbers on labels.
std::pair<int, char> NumberKey(const std::string& number) {
  static const std::regex form("E([0-9]+)([a-z]?)");
  std::smatch m;
  EXPECT_TRUE(std::regex_match(number, m, form)) << number;
  return {std::stoi(m[1]), m[2].length() ? m[2].str()[0] : '\0'};
}

struct Shipped : ::testing::Test {
  static void SetUpTestSuite() {
    dir = new TempDir;
    BuildIndexFile(ENUMMERN_DATA_FILE, dir->File("enummern.idx"), nullptr);
  }
  static void TearDownTestSuite() { delete dir; }
  static std::string Index() { return dir->File("enummern.idx"); }
  static Entry Read(std::int64_t n) { return ReadEntry(ENUMMERN_DATA_FILE, Index(), n).value(); }
  static TempDir* dir;
};
TempDir* Shipped::dir = nullptr;

} // namespace

TEST_F(Shipped, IndexCountsEveryEntryOfTheSource) {
  const auto source = ReadSource();
  EXPECT_GT(source.size(), 300u);
  EXPECT_EQ(ReadBytes(Index()).size(), 10 * (source.size() + 1));
  for (const auto& e : source) {
    EXPECT_EQ(e.lines.size(), 5u) << e.number;
  }
}

TEST_F(Shipped, NumbersAreUniqueAndAscending) {
  const auto source = ReadSource();
  for (std::size_t k = 1; k < source.size(); ++k) {
    EXPECT_LT(NumberKey(source[k - 1].number), NumberKey(source[k].number))
        << source[k - 1].number << " before " << source[k].number;
  }
  EXPECT_LT(NumberKey("E160a"), NumberKey("E160b"));
  EXPECT_LT(NumberKey("E160b"), NumberKey("E161b"));
  EXPECT_LT(NumberKey("E999"), NumberKey("E1105"));
}

TEST_F(Shipped, EveryEntryReadsBackAsWritten) {
  const auto source = ReadSource();
  for (std::size_t k = 0; k < source.size(); ++k) {
    const Entry e = Read(static_cast<std::int64_t>(k + 1));
    const auto& lines = source[k].lines;
    EXPECT_EQ(cp1252::ToUtf8(e.number), source[k].number);
    const std::string name = lines[0].substr(6);
    EXPECT_EQ(cp1252::ToUtf8(e.name), name.substr(0, name.find_last_not_of(' ') + 1)) << source[k].number;
    const std::string* fields[] = {&e.origin, &e.use, &e.products, &e.effects};
    for (int j = 0; j < 4; ++j) {
      const auto plain = cp1252::FromUtf8(lines[static_cast<std::size_t>(j + 1)]).value();
      EXPECT_EQ(*fields[j], PrepareLine(plain)) << source[k].number << " line " << j + 2;
      EXPECT_FALSE(fields[j]->empty()) << source[k].number << " line " << j + 2;
    }
  }
}

TEST_F(Shipped, WellKnownEntries) {
  struct Known {
    std::int64_t at;
    const char* enr;
    const char* name;
  };
  const auto source = ReadSource();
  auto indexOf = [&](const std::string& nr) {
    for (std::size_t k = 0; k < source.size(); ++k) {
      if (source[k].number == nr) {
        return static_cast<std::int64_t>(k + 1);
      }
    }
    return std::int64_t{0};
  };
  const Known known[] = {{1, "E100", "Kurkumin (Curcumin)"},
                         {indexOf("E330"), "E330", "Citronens\xE4ure (Zitronens\xE4ure)"},
                         {indexOf("E951"), "E951", "Aspartam"},
                         {indexOf("E1520"), "E1520", "Propan-1,2-diol (Propylenglycol)"},
                         {indexOf("E171"), "E171", "Titandioxid"}};
  for (const Known& k : known) {
    ASSERT_GT(k.at, 0) << k.enr;
    const Entry e = Read(k.at);
    EXPECT_EQ(e.number, k.enr);
    EXPECT_EQ(e.name, k.name);
  }
  EXPECT_NE(Read(indexOf("E171")).use.find("nicht mehr zugelassen"), std::string::npos);
  EXPECT_NE(Read(indexOf("E102"))
                .effects.find("Kann Aktivit\xE4t und Aufmerksamkeit bei Kindern beeintr\xE4"
                              "chtigen"),
            std::string::npos);
}

// The names people know from labels are in line 1, where the search finds them.
TEST_F(Shipped, CommonNamesFindTheirEntries) {
  const std::int64_t count = static_cast<std::int64_t>(ReadSource().size());
  const LookupSource db{ENUMMERN_DATA_FILE, Index(), count, {}};
  const std::pair<const char*, const char*> names[] = {
      {"Vitamin C", "E300"},      {"Zitronens\xE4ure", "E330"}, {"Natron", "E500"},
      {"Kohlens\xE4ure", "E290"}, {"Zuckercouleur", "E150a"},   {"Carrageenan", "E407"},
  };
  for (const auto& [name, number] : names) {
    std::vector<std::string> found;
    for (const EntryHead& head : SearchEntries(db, name)) {
      found.push_back(head.number);
    }
    EXPECT_NE(std::find(found.begin(), found.end(), number), found.end()) << name;
  }
}
