#include "support/database_fixture.h"

#include "db/codec.h"
#include "db/index_builder.h"
#include "db/number_packing.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <sys/wait.h>

namespace enummern::testing {

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("enummern-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken the write bit away; give it back so the folder can go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string PlainText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    result.out.append(buffer, got);
  }
  const int raw = ::pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path);
  }
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteDataFile(const std::string& path, const std::string& plain) {
  WriteBytes(path, scrambling::EncodeText(plain));
}

std::vector<std::string> SampleEntry(int k) {
  const std::string nr = std::string("E") + std::to_string(k);
  std::string line1 = nr;
  line1.resize(std::max<std::size_t>(6, nr.size() + 1), ' ');
  return {line1 + "Name " + std::to_string(k), "Herkunft " + std::to_string(k), "Verwendung " + std::to_string(k),
          "Produkte " + std::to_string(k), "Auswirkung " + std::to_string(k)};
}

TestDatabase::TestDatabase(const std::vector<std::string>& lines, bool buildIndex)
    : dat_(dir_.File("KXB.dat")), idx_(dir_.File("KXB.idx")) {
  WriteDataFile(dat_, PlainText(lines));
  if (buildIndex) {
    BuildIndexFile(dat_, idx_, nullptr);
  }
}

TestDatabase TestDatabase::WithEntries(int n, const std::map<int, std::string>& names) {
  std::vector<std::string> lines;
  for (int k = 1; k <= n; ++k) {
    auto entry = SampleEntry(k);
    if (const auto it = names.find(k); it != names.end()) {
      entry[0] = entry[0].substr(0, 6) + it->second;
    }
    lines.insert(lines.end(), entry.begin(), entry.end());
  }
  return TestDatabase(lines);
}

std::string IndexHeader(std::int64_t dataLength) {
  return packing::Int32Bytes(static_cast<std::int32_t>(dataLength)) + std::string(6, '\0');
}

std::string IndexSlot(std::int32_t pos, const std::array<std::uint8_t, 5>& lengths) {
  std::string slot = packing::Int32Bytes(pos);
  for (const std::uint8_t len : lengths) {
    slot += static_cast<char>(len);
  }
  return slot + '\0';
}

std::string FreshIndex(const std::string& dataPath, const TempDir& dir) {
  const std::string path = dir.File("fresh.idx");
  BuildIndexFile(dataPath, path, nullptr);
  return ReadBytes(path);
}

void PatchIndex(const std::string& indexPath, std::size_t offset, const std::string& bytes) {
  std::string index = ReadBytes(indexPath);
  index.replace(offset, bytes.size(), bytes);
  WriteBytes(indexPath, index);
}

void PatchIndex(const TestDatabase& db, std::size_t offset, const std::string& bytes) {
  PatchIndex(db.idx(), offset, bytes);
}

} // namespace enummern::testing
