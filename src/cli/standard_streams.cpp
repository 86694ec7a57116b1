#include "cli/standard_streams.h"

#include "cli/command_line.h"
#include "db/app_error.h"
#include "program/program_paths.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace enummern::cli {

namespace {

bool WriteAll(std::FILE* file, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

} // namespace

std::optional<std::string> ReadAtMost(std::FILE* in, std::size_t limit) {
  std::string text;
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    if (n > limit - text.size()) {
      throw AppError(ErrorKind::Overflow, "Standardeingabe zu groß (höchstens " + std::to_string(limit >> 20) + " MB)");
    }
    text.append(buffer, n);
  }
  if (std::ferror(in) != 0) {
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> ReadStandardInput() {
  if (::isatty(STDIN_FILENO) == 1) {
    WriteAll(stderr, "Zutatenliste eingeben, Ende mit Strg+D:\n");
  }
  return ReadAtMost(stdin);
}

int AnswerOnStandardStreams(const std::vector<std::string>& args) {
  TerminalContext context;
  context.database = [] { return paths::ProgramDatabase(); };
  context.readInput = ReadStandardInput;
  context.isFile = [](const std::string& name) {
    std::error_code failed; // a name too long or unreadable is no file to hint at
    return std::filesystem::is_regular_file(name, failed);
  };
  context.notice = [](std::string_view text) { WriteAll(stderr, text); };
  if (::isatty(STDERR_FILENO) == 1) {
    context.progress = [](std::string_view text) { WriteAll(stderr, text); };
  }
  const TerminalResult result = RunTerminal(args, context);
  // A full disk or a closed pipe must not pass for success.
  const bool written = WriteAll(stdout, result.out);
  WriteAll(stderr, result.err);
  if (!written) {
    WriteAll(stderr, "enummern: Ausgabe fehlgeschlagen\n");
    return 1;
  }
  return result.code;
}

} // namespace enummern::cli
