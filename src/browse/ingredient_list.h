#pragma once
// Reading the ingredient list of a food label: which additives it names, either by E-number
// in any form labels print ("E 330", "E330", "E-330", "e330", "E150d", "E160b(i)") or by a
// name from the database's own first lines; and what matters about each on a label.
// Windows-1252 texts.

#include "browse/lookup.h"
#include "db/records.h"

#include <string>
#include <string_view>
#include <vector>

namespace enummern {

struct IngredientFinds {
  std::vector<EntryHead> additives;        // in the order of the list, each once
  std::vector<std::string> unknownNumbers; // E-numbers in the list the database lacks: "E999"
};

// Finds the additives of `ingredients` among `entries` (the database's first lines, as
// ListEntries gives them). Names compare by the search field's rules (case and umlaut
// spelling do not count) and only as whole words: "Milchsäure" is not found in
// "Milchsäureester". Where several names start at one place the longest wins. A name printed
// next to an E-number ("Zuckerkulör E150d", "E 150d Zuckerkulör") stands for that number.
IngredientFinds FindAdditives(std::string_view ingredients, const std::vector<EntryHead>& entries);

// The names a label may use for an entry: its name without the bracket at its end, each
// name in that bracket, and each part of a name that lists several ("Annatto, Bixin,
// Norbixin"). A plural name in "-ate", "-ine", "-ide" or "-ane" is also known by its singular
// ("Natriumcitrate" => "Natriumcitrat"), the form most labels print. Names with
// fewer than three letters ("C 30") are left out; they would be found by chance.
// "Echtes Karmin (Cochenille, Karminsäure)" => "Echtes Karmin", "Cochenille", "Karminsäure".
std::vector<std::string> LabelNames(std::string_view name);

// What a label reader needs to know of an additive.
struct LabelNotes {
  std::string diet;                  // the diet statement its origin ends with, or ""
  std::vector<std::string> warnings; // the mandatory label warnings, without their quotes
  bool withdrawn = false;            // no longer authorised in the EU
};

// Taken from the entry's texts: the diet statement closes the origin; a warning stands in
// the health text as  Pflichthinweis: „TEXT“  ; a withdrawn additive's use says
// "In der EU nicht mehr zugelassen".
LabelNotes LabelNotesOf(const Entry& entry);

} // namespace enummern
