#pragma once
// Test databases written on the spot: plain lines in, encoded data file out, in a temporary
// folder that goes away with the fixture.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace enummern::testing {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

// Joins lines with CR LF after each one (the data file's layout).
std::string PlainText(const std::vector<std::string>& lines);
// A shell command's exit code (-1 when it did not end normally) and standard output.
struct CommandResult {
  int status = -1;
  std::string out;
};
CommandResult RunCommand(const std::string& command);

// Writes raw bytes.
void WriteBytes(const std::string& path, std::string_view bytes);
std::string ReadBytes(const std::string& path);
// Writes the encoded data file for the given plain text.
void WriteDataFile(const std::string& path, const std::string& plain);

// The five lines of a well-formed entry numbered k: "E<k>  Name <k>" and four texts.
std::vector<std::string> SampleEntry(int k);

// A data file and its index in a temporary folder.
class TestDatabase {
public:
  explicit TestDatabase(const std::vector<std::string>& lines, bool buildIndex = true);
  // n well-formed entries made by SampleEntry; the entries in `names` get that name instead
  // (bytes as in the data file, Windows-1252).
  static TestDatabase WithEntries(int n, const std::map<int, std::string>& names = {});

  const std::string& dat() const { return dat_; }
  const std::string& idx() const { return idx_; }
  std::string base() const { return dir_.File("KXB."); }
  const TempDir& dir() const { return dir_; }

private:
  TempDir dir_;
  std::string dat_;
  std::string idx_;
};

// The index header: the data file's length and six zero bytes.
std::string IndexHeader(std::int64_t dataLength);
// One index slot: the entry's position, its five line lengths and the zero byte after them.
std::string IndexSlot(std::int32_t pos, const std::array<std::uint8_t, 5>& lengths);
// The index the builder makes for the data file now, built aside in dir.
std::string FreshIndex(const std::string& dataPath, const TempDir& dir);
// Overwrites bytes.size() bytes of the index from offset on, to spoil it in one place.
void PatchIndex(const std::string& indexPath, std::size_t offset, const std::string& bytes);
void PatchIndex(const TestDatabase& db, std::size_t offset, const std::string& bytes);

} // namespace enummern::testing
