#pragma once
// The check of a pasted ingredient list, for every caller: the terminal's --ingredients and
// the window that checks a label both ask CheckLabel once and show what it gives through the
// text functions below, so the two never word an answer differently.

#include "browse/lookup.h"
#include "label/label_reader.h"
#include "label/label_verdict.h"

#include <string>
#include <string_view>
#include <vector>

namespace enummern {

struct LabelRow {
  // One entry; or a group a label names as a whole ("Sulfite"): n == 0, the number the range
  // "E220–E228", the notes what holds for all its members.
  EntryHead head;
  LabelNotes notes;
  std::vector<EntryHead> members; // the group's entries; the entry itself for one entry
  FindContext context;            // how the list named it
  // The pack statements this additive calls for on this label, where their conditions hold,
  // each once per list: at the first row that calls for it.
  std::vector<PackNote> statements;
  // Statements this additive calls for too that an earlier row already shows: the row says
  // "Warnhinweis wie oben" instead of the wording again.
  std::vector<PackNote> statementsAbove;
  std::vector<std::string> allergens;      // Annex II groups it brings
  std::vector<std::string> maybeAllergens; // ... and those it brings when made from them
};

struct LabelCheck {
  std::vector<LabelRow> rows;              // in the order of the label, each additive once
  std::vector<std::string> unknownNumbers; // E-numbers the database lacks, as labels print them: "E999"
  std::vector<std::string> unread;         // parts naming an additive class that could not be read: "Emulgator: Xyz"
  LabelVerdict verdict;                    // what the whole label means
  std::vector<std::string> notes;          // what else keeps the answer from being whole
};
// Texts in Windows-1252 as everywhere in the core; the text functions give UTF-8.

// Reads `text` as pasted: UTF-8, or Windows-1252 bytes where it is no valid UTF-8 (as older
// programs save a list). Failures while reading the database raise AppError.
// A text read from a picture (LabelSource::Picture) may hold a name one letter off
// ("Emuigator"); typed text never gets that tolerance.
LabelCheck CheckLabel(const LookupSource& db, std::string_view text, LabelSource source = LabelSource::Typed);

// What a label's name for a group (a row's members) tells of all of them: the diet statement
// when every member has the same one, else none; every member's warnings once, in the
// members' order; withdrawn only when all members are.
LabelNotes GroupNotes(const std::vector<LabelNotes>& members);

// Whether the check read the whole label: at least one additive, no unknown number, no
// unread part and no note. A terminal caller exits 1 otherwise.
bool LabelCheckComplete(const LabelCheck& check);

// One row as the answer shows it, each mark in words (UTF-8, no line end):
// "E102  Tartrazin – Vegan; Warnhinweis: „Kann …“", "E128  Rot 2G – Vegan; in der EU nicht
// mehr zugelassen", "E1105  Lysozym – Vegetarisch, nicht vegan; Allergen: Ei".
std::string LabelRowText(const LabelRow& row);

// Whether a row calls for attention: a pack statement, a withdrawn additive, an animal
// origin, an allergen.
bool LabelRowMarked(const LabelRow& row);

// The answer: one row a line, then a blank line and the verdict (UTF-8, LF), exactly what
// `enummern --ingredients` prints on standard output. Without rows, only the verdict.
std::string LabelCheckText(const LabelCheck& check);

// What keeps the answer from being complete, one message each (UTF-8, no line end):
// "E-Nummer 'E999' nicht gefunden", "nicht erkannt: Emulgator: Xyz", each note as it is ("Die
// Zutatenliste scheint nicht deutsch zu sein"), and "Keine Zusatzstoffe gefunden" when there
// are no rows. The terminal prints each as "enummern: " + message.
std::vector<std::string> LabelCheckProblems(const LabelCheck& check);

// The answer as the items of the --json list, one JSON object each: the rows, then one
// {"Nicht erkannt": "…"} for each unknown number and each unread part, one {"Hinweis": "…"}
// for each note, then the verdict as {"Zusammenfassung": {…}}.
std::vector<std::string> LabelCheckJson(const LabelCheck& check);

} // namespace enummern
