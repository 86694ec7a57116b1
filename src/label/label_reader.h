#pragma once
// Reading the ingredient list of a food label: which additives it names, either by E-number
// in any form labels print ("E 330", "E330", "E-330", "e330", "E150d", "E 150 d", "E160b(i)")
// or by a name from the database's own first lines; which parts announce an additive class
// but name nothing it knows; and what matters about each additive on a label.

#include "browse/lookup.h"
#include "db/records.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace enummern {

// A text in the form names compare in, and for each of its bytes the byte of the label it
// comes from.
struct WordsText {
  std::string form;
  std::vector<std::size_t> origin;
};

// How the list names one additive, for the statements that depend on it ("mit
// Süßungsmittel(n)" only for a sweetener listed as one; aspartame's statement worded for its
// name or its number).
struct FindContext {
  std::string announcedClass; // the class word it stands under, in its base form ("Süßungsmittel"), or ""
  bool byNumber = false;      // named by its E-number ("E 951"), not by a name ("Aspartam")
};

struct IngredientFinds {
  // In the order of the list, each once. A name that stands for several entries ("Sulfite",
  // or "E960" where the database has E960a to E960d) is one head with n == 0, its number the
  // range as "E220–E228" and its name the group's.
  std::vector<EntryHead> additives;
  std::vector<FindContext> contexts;       // by additive: how the list named it where it first stood
  std::vector<std::string> unknownNumbers; // E-numbers in the list the database lacks: "E999"
  // Parts that announce an additive class but name no additive or number the reader knows,
  // as "Class: part" in the label's own words: "Emulgator: Xyz". Windows-1252.
  std::vector<std::string> unread;
};

// The reader, made once for the database's first lines (as ListEntries gives them) and used
// for any number of labels.
//
// The label is first made plain (LabelText); a word broken at a line end by a hyphen is joined
// when the joined word belongs to a known name ("Citronen-⏎säure"). Names compare by the
// search field's rules (case and umlaut spelling do not count), with C, K and Z alike
// ("Propylenglykol", "Siliziumdioxid") and "-gummi" written together or apart, and only as
// whole words: "Milchsäure" is not found in "Milchsäureester", nor as the first part of a
// compound ("Gold-Leinsamen"). Where several names start at one place the longest wins. A name
// printed next to an E-number of its own kind ("Zuckerkulör E150d") stands for that number; any
// other name beside a number is read too ("E 330 Kaliumsorbat").
class LabelReader {
public:
  explicit LabelReader(const std::vector<EntryHead>& entries);

  // `label` as pasted: UTF-8, or Windows-1252 bytes where it is no valid UTF-8.
  IngredientFinds Read(std::string_view label) const;

  // The entries a group head of Read stands for, in database order; a single entry's head
  // stands for itself.
  std::vector<EntryHead> Members(const EntryHead& head) const;

private:
  struct KnownName {
    std::string form;
    std::size_t target; // index in targets_, or kNoAdditive
  };
  static constexpr std::size_t kNoAdditive = static_cast<std::size_t>(-1);

  void AddName(std::string_view name, std::size_t target);
  std::size_t AddGroup(EntryHead head, std::vector<std::size_t> members);
  std::string JoinBrokenWords(std::string text) const;
  std::optional<std::size_t> ElidedName(const std::string& plain, const WordsText& words, std::size_t start,
                                        std::size_t end) const;

  // What a label can report: the entries first, in database order, then the groups.
  std::vector<EntryHead> targets_;
  std::vector<std::vector<std::size_t>> members_; // by target; an entry's is itself
  std::vector<std::string> families_;             // by target: the digits of its number, "150"
  std::unordered_map<std::string, std::vector<KnownName>> byFirstWord_;
  std::unordered_map<std::string, std::size_t> byNumber_;
  std::unordered_set<std::string> nameWords_;  // every word of a known name, for joining
  std::unordered_set<std::string> classWords_; // the additive classes labels announce
};

// LabelReader(entries).Read(ingredients), for a single label.
IngredientFinds FindAdditives(std::string_view ingredients, const std::vector<EntryHead>& entries);

// The names a label may use for an entry: its name without the bracket at its end, each
// name in that bracket (without a leading "z. B."), and each part of a name that lists several
// ("Annatto, Bixin, Norbixin"); a name "… von Speisefettsäuren" also without that end. A plural name in "-ate", "-ine",
// "-ide", "-ane", "-ole" or
// "-ite" is also known by its singular ("Natriumcitrate" => "Natriumcitrat"), and a singular
// in "-at", "-in", "-id", "-an", "-ol" or "-it" by its plural. Names with fewer than three
// letters ("C 30") are left out; they would be found by chance.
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
