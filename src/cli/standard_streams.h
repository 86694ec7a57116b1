#pragma once
// The terminal mode on the process's real standard streams: RunTerminal's answer written out,
// and standard input read for an ingredient list.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace enummern::cli {

// The most an ingredient list read from standard input may hold. A label is a few kilobytes;
// a file many times this size is no list, and checking it would take several times its size
// in memory.
inline constexpr std::size_t kInputLimit = std::size_t{16} << 20;

// `in` to its end; nothing when it cannot be read. More than `limit` bytes raise AppError
// "Standardeingabe zu groß (höchstens 16 MB)" without reading the rest.
std::optional<std::string> ReadAtMost(std::FILE* in, std::size_t limit = kInputLimit);

// Standard input by ReadAtMost. On a terminal it first asks for the list on standard error.
std::optional<std::string> ReadStandardInput();

// Answers the arguments (those after the program name) and writes the answer once it is
// complete. Returns the exit code; an answer that could not be written is a failure.
int AnswerOnStandardStreams(const std::vector<std::string>& args);

} // namespace enummern::cli
