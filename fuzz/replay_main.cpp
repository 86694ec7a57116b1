// Replays a fuzz target without libFuzzer: the empty input first, as libFuzzer does, then
// every file of the folders given, each once, in name order; a folder that does not exist
// holds no inputs (a new target may have no seeds yet). Built with any compiler, so the
// kept corpora run as tests under the sanitizers of the build; a broken check aborts, and a
// sanitizer report ends the run, with the input's path on standard error.
//
//   <target>_replay FOLDER...

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& folder) {
  std::vector<fs::path> inputs;
  for (const auto& item : fs::directory_iterator(folder)) {
    if (item.is_regular_file()) {
      inputs.push_back(item.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

void Replay(const std::string& bytes) {
  // A copy of exactly the input's size, so that a read past its end meets AddressSanitizer.
  const std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

} // namespace

int main(int argc, char** argv) {
  Replay("");
  std::size_t count = 1;
  for (int k = 1; k < argc; ++k) {
    std::error_code error;
    if (!fs::exists(argv[k], error)) {
      continue;
    }
    for (const fs::path& path : InputsOf(argv[k])) {
      std::ifstream file(path, std::ios::binary);
      if (!file) {
        std::fprintf(stderr, "nicht lesbar: %s\n", path.c_str());
        return 1;
      }
      const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      // Named before the run, so that a crash leaves the input that caused it on screen.
      std::fprintf(stderr, "%s\n", path.c_str());
      Replay(bytes);
      ++count;
    }
  }
  std::printf("%zu Eingaben ohne Fehler\n", count);
  return 0;
}
