#include "label/diet_statement.h"

#include "db/blanks.h"

namespace enummern {

std::string_view DietStatementOf(std::string_view origin) {
  for (const std::string_view statement : kDietStatements) {
    if (!origin.ends_with(statement)) {
      continue;
    }
    const std::string_view before = TrimTrailingBlanks(origin.substr(0, origin.size() - statement.size()));
    if (before.empty() || before.back() == '.' || before.back() == '|' || before.back() == '\n') {
      return statement;
    }
  }
  return {};
}

} // namespace enummern
