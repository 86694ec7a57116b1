#pragma once
// Reading the ingredient list of a food label: which additives it names, either by E-number
// in any form labels print ("E 330", "E330", "E-330", "e330", "E150d", "E 150 d", "E160b(i)",
// "E-Nr. 551", and "E 41O" or "E l02" as a scan gives them) or by a name from the database's
// first lines and the vocabulary; which items under an additive class it cannot read; and
// what matters about each additive on a label.

#include "browse/lookup.h"
#include "db/records.h"
#include "label/vocabulary.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enummern {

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
  // Items under an additive class that name no additive or number the reader knows, as
  // "Class: item" in the label's own words: "Emulgator: Xyz". Windows-1252.
  std::vector<std::string> unread;
  // What else keeps the answer from being whole: "Die Zutatenliste scheint nicht deutsch zu sein".
  std::vector<std::string> notes;
};

// Where a label's text comes from. Text read from a picture may hold a name one letter off
// ("Emuigator"); typed text never gets that tolerance.
enum class LabelSource { Typed, Picture };

// The reader, made once for the database's first lines (as ListEntries gives them) and the
// vocabulary, and used for any number of labels. It works as a pipeline:
//
// 1. LabelText makes the pasted text plain; Tokenise splits it into words, blanks, hyphens,
//    line ends and punctuation, each with its span.
// 2. Matching: at each word the longest known name or an E-number. Names compare by the rules
//    of the vocabulary (case, umlaut spelling, "K" = "C"), their parts joined by hyphen,
//    blank, line end or nothing ("Citronen-Säure"), only as whole words: "Milchsäure" is not
//    in "Milchsäureester", nor the first part of a compound ("Gold-Leinsamen"), nor the
//    anion of another substance ("Eisen(III)-diphosphat"). A word broken at a line end
//    without hyphen is joined only when no part is a name of its own. A name beside an
//    E-number of its own kind ("Zuckerkulör E150d") stands for that number.
// 3. Announcements: a class word ("Emulgator", with or without colon) opens its items, up to
//    the next class word or the end of its bracket or list part; an item there that names
//    nothing known is unread. Negated claims ("ohne Glutamat"), a nutrition table, a quantity
//    ("Vitamin C 12 mg") and a fill mark ("e 200 g") yield nothing.
// Every stage is linear in the label's length.
class LabelReader {
public:
  explicit LabelReader(const std::vector<EntryHead>& entries);
  LabelReader(const std::vector<EntryHead>& entries, const Vocabulary& vocabulary);
  ~LabelReader();
  LabelReader(LabelReader&&) noexcept;
  LabelReader& operator=(LabelReader&&) noexcept;

  // `label` as pasted: UTF-8, or Windows-1252 bytes where it is no valid UTF-8.
  IngredientFinds Read(std::string_view label, LabelSource source = LabelSource::Typed) const;

  // The entries a group head of Read stands for, in database order; a single entry's head
  // stands for itself.
  std::vector<EntryHead> Members(const EntryHead& head) const;

private:
  struct Tables;
  std::unique_ptr<Tables> tables_;
};

// LabelReader(entries).Read(ingredients), for a single label.
IngredientFinds FindAdditives(std::string_view ingredients, const std::vector<EntryHead>& entries);

// The names a label may use for an entry, from its first line: its name without the bracket at its end, each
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
