#pragma once
// Where a database lies: the data file and its index share one base path ("/opt/x/enummern.")
// and differ in the extension.

#include <string>

namespace enummern {

struct DatabasePaths {
  std::string data;  // "<base>dat"
  std::string index; // "<base>idx"

  static DatabasePaths FromBase(const std::string& base) { return {base + "dat", base + "idx"}; }
};

} // namespace enummern
