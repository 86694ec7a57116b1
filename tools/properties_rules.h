#pragma once
// The rules of the properties file (data/eigenschaften.txt), checked against the entry texts
// of the database source beside it: what the properties say must be what the texts say.

#include "data_rules.h"

#include <string>
#include <vector>

namespace enummern::tool {

// Whether `text` is a file of records ("[E 100]" …) rather than a database source.
bool IsRecordFile(const std::string& text);

// `properties` is the file's UTF-8 text, `source` the UTF-8 database source. Lines are those
// of the properties file.
std::vector<Violation> CheckProperties(const std::string& properties, const std::string& source);

} // namespace enummern::tool
