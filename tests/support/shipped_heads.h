#pragma once
// The first lines of the data we ship, read from its source text (UTF-8) as the program's
// list of entries gives them (Windows-1252), for tests and measures that need the real names.

#include "browse/lookup.h"

#include <string>
#include <vector>

namespace enummern::testing {

std::vector<EntryHead> ShippedHeads(const std::string& sourcePath);

} // namespace enummern::testing
