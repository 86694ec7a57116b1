#pragma once
// Names made by rule for the label reader: the singular and plural of a name, and salt names
// from cation and anion. Windows-1252 in, compare keys (see LabelReader) out where said.

#include "label/label_tokens.h"
#include "label/vocabulary.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace enummern {

// `name` and its other number by the vocabulary's endings, on its last word:
// "Sulfit" => "Sulfit", "Sulfite"; "Carotinoide" => "Carotinoide", "Carotinoid".
std::vector<std::string> NameVariants(const std::string& name, const RulePairs& pluralRules);

struct NamedEntry {
  std::string name;  // as the entry's first line or the vocabulary gives it
  std::size_t entry; // index in the reader's entries
};

struct SaltKey {
  std::string key; // compare key, as LabelReader builds it: "MONOCALCIUMPHOSPHAT"
  std::size_t entry;
};

// The salt names labels print for the entries whose names are salts: every multiplier,
// hydrogen and "saures" form of each cation and anion an entry's name joins ("Natriumcitrate"
// gives "Trinatriumcitrat", "Natriumhydrogencitrat"), and a cation before an entry that names
// only its anion ("Diphosphate" gives "Natriumdiphosphat"). An entry of its own for a hydrogen
// form keeps it ("Natriumhydrogensulfit").
std::vector<SaltKey> SaltKeys(const std::vector<NamedEntry>& names, const SaltParts& parts, const WordForms& forms);

} // namespace enummern
