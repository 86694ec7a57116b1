// The program the user calls. With arguments it answers in the terminal and links no window
// system; without, it becomes the window program beside it.

#include "cli/standard_streams.h"
#include "cli/window_start.h"
#include "program/program_paths.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (enummern::cli::StartsWindow(args)) {
    std::string failure;
    try {
      failure = enummern::cli::ExecWindowProgram(enummern::paths::WindowProgram(), argv);
    } catch (const std::exception& e) {
      failure = std::string("enummern: ") + e.what() + "\n";
    }
    std::fputs(failure.c_str(), stderr);
    return 1;
  }
  return enummern::cli::AnswerOnStandardStreams(args);
}
