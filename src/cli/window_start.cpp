#include "cli/window_start.h"

#include <cerrno>
#include <unistd.h>

namespace enummern::cli {

bool StartsWindow(const std::vector<std::string>& args) {
  return args.empty() || (args.size() == 1 && args.front() == "--ingredients-window");
}

std::string ExecWindowProgram(const std::string& program, char** argv) {
  // An absolute path and execv, not execvp or a shell: neither PATH nor the arguments can
  // change which program runs.
  ::execv(program.c_str(), argv);
  if (errno == ENOENT) {
    return "enummern: Das Fensterprogramm '" + program + "' fehlt\n";
  }
  return "enummern: Das Fensterprogramm '" + program + "' lässt sich nicht starten\n";
}

} // namespace enummern::cli
