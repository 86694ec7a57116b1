#pragma once
// The program answers from the terminal when it is given arguments: entries by their
// E-numbers, the additives of an ingredient list, searches, the list of all entries, help
// and version, as text or as JSON. Nothing here needs a window system, so main decides
// before any window exists; and nothing here touches the standard streams, so every answer
// can be checked as a value.

#include "db/database_paths.h"
#include "label/additive_filter.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enummern::cli {

enum class Action { Show, Ingredients, Search, FullText, List, Help, Version, BadArguments };

struct Command {
  Action action = Action::BadArguments;
  // Show: the E-numbers as given; Ingredients: the list, none to read standard input;
  // Search, FullText: the word (all UTF-8); BadArguments: the complaint.
  std::vector<std::string> values;
  bool json = false;
  AdditiveFilter filter; // List: the entries asked for by their properties
};

// The arguments after the program name; there is at least one.
Command ParseCommandLine(const std::vector<std::string>& args);

// What the terminal mode needs of the world around it.
struct TerminalContext {
  // The database; asked only by a look-up, since finding it may fail.
  std::function<DatabasePaths()> database;
  // Standard input, whole; nothing when it cannot be read.
  std::function<std::optional<std::string>()> readInput;
  // Whether an ordinary file has this name, for a hint when a list given as TEXT is one; empty:
  // never asked.
  std::function<bool(const std::string&)> isFile;
  // Shows the progress of an index build on standard error as it happens; empty where
  // standard error is no terminal.
  std::function<void(std::string_view)> progress;
  // Writes a notice to standard error at once, wherever it goes: the wait for another program
  // that writes the index.
  std::function<void(std::string_view)> notice;
};

// The answer: exit code 0 done, 1 nothing (or not all) found or the database failed, 2 bad
// arguments; standard output and standard error as UTF-8 with LF line ends.
struct TerminalResult {
  int code = 0;
  std::string out;
  std::string err;
};

TerminalResult RunTerminal(const std::vector<std::string>& args, const TerminalContext& context);

} // namespace enummern::cli
