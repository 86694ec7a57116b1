#pragma once
// What a whole label means, beyond its additives one by one: is the product vegan or
// vegetarian, which allergens does it carry and which only as traces, and which statements
// must its pack carry. The words it looks for live in data/eigenschaften.txt.

#include "label/properties.h"

#include <string>
#include <string_view>
#include <vector>

namespace enummern {

struct LabelRow;

// A statement the pack must carry, as it applies to this label.
struct PackNote {
  std::string kind;      // "Pflichthinweis" or "Warnhinweis"
  std::string wording;   // "mit Zucker(n) und Süßungsmittel(n)"
  std::string condition; // a condition the label cannot show, or ""
  bool operator==(const PackNote&) const = default;
};

// An allergen group and what brings it: the label's own words ("Weizenmehl") or an additive
// ("E1105 Lysozym").
struct AllergenFind {
  std::string group;
  std::vector<std::string> sources;
};

struct LabelVerdict {
  bool judged = false;                      // the label had words to judge; an empty one has no verdict
  Diet diet = Diet::Vegan;                  // Vegan: nothing animal found
  std::vector<std::string> notVegetarian;   // what makes it so: "Gelatine", "E120 Echtes Karmin"
  std::vector<std::string> notVegan;        // "Honig", "E901 Bienenwachs"
  std::vector<std::string> dependsOnMaking; // additives of either origin: "E471 Mono- …"
  std::vector<AllergenFind> allergens;
  std::vector<AllergenFind> maybeAllergens; // brought by an additive only when made from them
  std::vector<AllergenFind> traces;         // "Kann Spuren von … enthalten"
  std::vector<PackNote> statements;         // each once, in the order of the list
};

// The label's text (Windows-1252, made plain) cut for the word lists.
struct LabelWords {
  std::vector<LabelToken> tokens;
  std::vector<bool> inTraces; // by token: within a "Kann Spuren von …" sentence
};
LabelWords ReadLabelWords(const Properties& properties, std::string_view plain);

// Whether the label names sugar outside its traces.
bool NamesSugar(const Properties& properties, const LabelWords& words);
// Whether the label has one of the list's words anywhere.
bool NamesAny(const WordList& list, const LabelWords& words);

// The verdict over the rows (with their statements already decided) and the label's words.
LabelVerdict JudgeLabel(const Properties& properties, const std::vector<LabelRow>& rows, const LabelWords& words);

// The verdict in lines (UTF-8, no line end), as the terminal prints them after the rows; none
// for a label without words:
//   Zusammenfassung:
//   Ernährung: nicht vegetarisch – Gelatine, E120 Echtes Karmin
//   Allergene: Gluten (Weizenmehl), Soja (Sojalecithin)
//   Spuren: Schalenfrüchte (Haselnüssen)
std::vector<std::string> LabelVerdictLines(const LabelVerdict& verdict);

// The verdict as the JSON object {"Zusammenfassung": {…}}, the pack statements included; ""
// for a label without words.
std::string LabelVerdictJson(const LabelVerdict& verdict);

// A statement in words: Pflichthinweis: „…“ (bei …). UTF-8.
std::string PackNoteText(const PackNote& note);

} // namespace enummern
