#pragma once
// JSON for scripts: the terminal's --json answers and the data tool's show.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enummern {

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view utf8);

// A database text (Windows-1252, lines broken by CR LF) as JSON: a UTF-8 string with LF, or
// null where the entry has none ("-").
std::string JsonEntryText(std::string_view bytes);

// {"key": value, ...} from keys (UTF-8) and values already in JSON.
std::string JsonObject(const std::vector<std::pair<std::string_view, std::string>>& fields);

} // namespace enummern
