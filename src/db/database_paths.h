#pragma once
// Where a database lies: the data file and its index share one base path ("/opt/x/enummern.")
// and differ in the extension.

#include <string>
#include <utility>

namespace enummern {

struct DatabasePaths {
  DatabasePaths() = default;
  DatabasePaths(std::string dataPath, std::string indexPath, std::string cacheIndexPath = {})
      : data(std::move(dataPath)), index(std::move(indexPath)), cacheIndex(std::move(cacheIndexPath)) {}

  std::string data;  // "<base>dat"
  std::string index; // "<base>idx"
  // Where the index is built instead when the folder of `index` takes no new file (an install
  // the user cannot write to): the user's cache. Empty: nowhere else.
  std::string cacheIndex;

  static DatabasePaths FromBase(const std::string& base) { return {base + "dat", base + "idx"}; }
};

} // namespace enummern
