// Any arguments and any standard input for the terminal mode, against a small database: the
// answer has an exit code of 0, 1 or 2, reaches the terminal as valid UTF-8 without a control
// character of the input's (only line ends and tabs), and with --json standard output is one
// valid JSON document whatever happened, bad arguments aside.
//
// Input: the arguments separated by NUL bytes; what follows the last NUL is standard input
// ("--ingredients\0Zucker, E330"). Without a NUL the whole input is one argument.

#include "fuzz_support.h"

#include "cli/command_line.h"
#include "cli/standard_streams.h"
#include "db/cp1252.h"
#include "db/index_builder.h"
#include "support/json_check.h"
#include "support/synthetic_database.h"

#include <cstdio>
#include <optional>
#include <vector>

using namespace enummern;
using namespace enummern::fuzz;

namespace {

// A few entries as the shipped data writes them (Windows-1252), then synthetic ones of every
// line length.
const char* const kEntries[] = {
    "E100  Kurkumin",
    " Aus Gelbwurz. Vegan.",
    "Farbstoff.",
    "Senf",
    "ADI 3 mg/kg",
    "E102  Tartrazin",
    " Synthetisch. Vegan.",
    "Farbstoff (gelb).",
    "S\xFC\xDFwaren",
    " Pflichthinweis: \x84Kann Aktivit\xE4t und Aufmerksamkeit bei Kindern beeintr\xE4\x63htigen\x93.",
    "E160a Carotine",
    " Aus Karotten. Vegan.",
    "Farbstoff. In der EU nicht mehr zugelassen: seit 2007.",
    "-",
    "-",
    "E160b Annatto, Bixin, Norbixin",
    " Aus Samen. Vegan.",
    "Farbstoff.",
    "-",
    "-",
    "E330  Citronens\xE4ure",
    " Durch G\xE4rung. Vegan.",
    "S\xE4uerungsmittel|Antioxidans",
    "Getr\xE4nke",
    "keine",
    "E951  Aspartam",
    " Synthetisch.",
    "S\xFC\xDFstoff",
    "Light-Getr\xE4nke \"zuckerfrei\"\t\\ Kaugummi",
    " Pflichthinweis: \x84\x45nth\xE4lt eine Phenylalaninquelle\x93."};

const DatabasePaths& Database() {
  static const DatabasePaths paths = [] {
    const DatabasePaths p{ScratchFile("KXB.dat"), ScratchFile("KXB.idx")};
    std::string plain = testing::PlainText(std::vector<std::string>(std::begin(kEntries), std::end(kEntries)));
    plain += testing::SyntheticPlainText({.entries = 20, .seed = 3});
    testing::WriteDataFile(p.data, plain);
    BuildIndexFile(p.data, p.index, nullptr);
    return p;
  }();
  return paths;
}

// Standard input through the terminal's own reader, with a limit small enough for the fuzzer's
// inputs to cross it.
std::optional<std::string> ReadInput(std::string_view input) {
  if (input.empty()) {
    return std::string();
  }
  std::string copy(input);
  std::FILE* in = ::fmemopen(copy.data(), copy.size(), "r");
  if (in == nullptr) {
    return std::nullopt;
  }
  struct Closer {
    std::FILE* file;
    ~Closer() { std::fclose(file); }
  } closer{in};
  return cli::ReadAtMost(in, 1024);
}

// Nothing the terminal would act on: valid UTF-8, no control character but LF and tab.
bool TerminalSafe(std::string_view text) {
  if (!cp1252::IsUtf8(text)) {
    return false;
  }
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto u = static_cast<unsigned char>(text[k]);
    const bool c1 = u == 0xC2 && k + 1 < text.size() && static_cast<unsigned char>(text[k + 1]) < 0xA0;
    if ((u < 0x20 && u != '\n' && u != '\t') || u == 0x7F || c1) {
      return false;
    }
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  std::vector<std::string> args;
  std::string_view rest = data;
  for (std::size_t nul; (nul = rest.find('\0')) != std::string_view::npos;) {
    args.emplace_back(rest.substr(0, nul));
    rest.remove_prefix(nul + 1);
  }
  const std::string_view input = args.empty() ? std::string_view() : rest;
  if (args.empty()) {
    args.emplace_back(rest);
  }

  cli::TerminalContext context;
  context.database = [] { return Database(); };
  context.readInput = [input] { return ReadInput(input); };
  std::string progress;
  context.progress = [&](std::string_view text) { progress += text; };
  const cli::TerminalResult r = cli::RunTerminal(args, context);

  FUZZ_CHECK(r.code == 0 || r.code == 1 || r.code == 2);
  FUZZ_CHECK(TerminalSafe(r.out) && TerminalSafe(r.err));
  FUZZ_CHECK(progress.empty()); // the index is current: nothing to build
  if (r.code == 2) {
    FUZZ_CHECK(r.out.empty() && r.err.starts_with("enummern: "));
    return 0;
  }
  if (r.code == 1) {
    FUZZ_CHECK(r.err.starts_with("enummern: "));
  }
  if (args.front() == "--json") {
    FUZZ_CHECK(r.out.starts_with("[") && testing::JsonCheck::Valid(r.out));
  }
  return 0;
}
