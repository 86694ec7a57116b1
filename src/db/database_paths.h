#pragma once
// Where a database lies: the data file and its index share one base path ("/opt/x/enummern.")
// and differ in the extension.

#include <string>
#include <utility>

namespace enummern {

struct DatabasePaths {
  DatabasePaths() = default;
  DatabasePaths(std::string dataPath, std::string indexPath, std::string cacheFolderPath = {})
      : data(std::move(dataPath)), index(std::move(indexPath)), cacheFolder(std::move(cacheFolderPath)) {}

  std::string data;  // "<base>dat"
  std::string index; // "<base>idx"
  // The user's own folder for an index where the folder of `index` takes none (an install the
  // user cannot write to): "~/.cache/enummern". Each data file has its own index there, named
  // after the file and its state. Empty: nowhere else.
  std::string cacheFolder;

  static DatabasePaths FromBase(const std::string& base) { return {base + "dat", base + "idx"}; }
};

} // namespace enummern
