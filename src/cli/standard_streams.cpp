#include "cli/standard_streams.h"

#include "cli/command_line.h"
#include "cli/picture_input.h"
#include "db/app_error.h"
#include "db/binary_file.h"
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
  return ReadStreamAtMost(in, limit, "Standardeingabe zu groß (höchstens " + std::to_string(limit >> 20) + " MB)");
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
  context.pictureText = PictureFileText;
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
