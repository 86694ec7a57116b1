#pragma once
// The terminal mode on the process's real standard streams: RunTerminal's answer written out,
// and standard input read for an ingredient list.

#include <optional>
#include <string>
#include <vector>

namespace enummern::cli {

// Standard input, whole; nothing when it cannot be read. On a terminal it first asks for
// the list on standard error.
std::optional<std::string> ReadStandardInput();

// Answers the arguments (those after the program name) and writes the answer once it is
// complete. Returns the exit code; an answer that could not be written is a failure.
int AnswerOnStandardStreams(const std::vector<std::string>& args);

} // namespace enummern::cli
