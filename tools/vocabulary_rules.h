#pragma once
// The rules the label vocabulary (data/wortschatz.txt) keeps against the data file it serves.

#include "browse/lookup.h"
#include "data_rules.h"

#include <string_view>
#include <vector>

namespace enummern::tool {

// Checks the vocabulary's text (UTF-8) against the entries' first lines: a name under three
// letters; a name on two entries that no group names (a group marks it as standing for
// several); a group member or family the data file lacks; a record for a number the data file
// lacks; an entry no label name reaches. A vocabulary that cannot be read is one violation at
// its line.
std::vector<Violation> CheckVocabulary(std::string_view vocabularyUtf8, const std::vector<EntryHead>& entries);

} // namespace enummern::tool
