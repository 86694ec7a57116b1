#pragma once
// The program answers from the terminal when it is given arguments: an entry by its
// E-number, a search, the list of all entries, help and version. Nothing here needs a
// window system, so main decides before any window exists.

#include "db/database_paths.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace enummern::app {

enum class Action { Show, Search, List, Help, Version, BadArguments };

struct Command {
  Action action = Action::BadArguments;
  std::string value; // Show: the E-number, Search: the word (both UTF-8); BadArguments: the complaint
};

// The arguments after the program name; there is at least one.
Command ParseCommandLine(const std::vector<std::string>& args);

// Carries out the command; `showProgress` prints the progress of an index build on err.
// Returns the exit code: 0 done, 1 nothing found or the database failed, 2 bad arguments.
int RunCommand(const Command& command, const DatabasePaths& files, bool showProgress, std::ostream& out,
               std::ostream& err);

// The whole terminal path for main: parse, run on the program's database, report on the
// standard streams.
int RunTerminal(int argc, char** argv);

} // namespace enummern::app
