#include "browse/diet_statement.h"

namespace enummern {

std::string_view DietStatementOf(std::string_view origin) {
  for (const std::string_view statement : kDietStatements) {
    if (!origin.ends_with(statement)) {
      continue;
    }
    std::string_view before = origin.substr(0, origin.size() - statement.size());
    while (!before.empty() && before.back() == ' ') {
      before.remove_suffix(1);
    }
    if (before.empty() || before.back() == '.' || before.back() == '|') {
      return statement;
    }
  }
  return {};
}

} // namespace enummern
