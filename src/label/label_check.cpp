#include "label/label_check.h"

#include "browse/json_text.h"
#include "db/cp1252.h"
#include "db/entry_reader.h"

#include <algorithm>

namespace enummern {
namespace {

std::string Utf8(std::string_view bytes) {
  return cp1252::ToUtf8Lf(bytes);
}

// A database text as JSON: a string, or null where the entry has none.
std::string JsonText(std::string_view bytes) {
  return bytes == kNoEntryText ? std::string("null") : JsonString(Utf8(bytes));
}

// What a label reader must know of a group: a diet statement all members share, every
// member's warnings, and withdrawn only when all are.
LabelNotes GroupNotes(const std::vector<LabelNotes>& members) {
  LabelNotes notes;
  if (members.empty()) {
    return notes;
  }
  notes.diet = members.front().diet;
  notes.withdrawn = true;
  for (const LabelNotes& m : members) {
    if (m.diet != notes.diet) {
      notes.diet.clear();
    }
    for (const std::string& warning : m.warnings) {
      if (std::find(notes.warnings.begin(), notes.warnings.end(), warning) == notes.warnings.end()) {
        notes.warnings.push_back(warning);
      }
    }
    notes.withdrawn = notes.withdrawn && m.withdrawn;
  }
  return notes;
}

} // namespace

LabelCheck CheckLabel(const LookupSource& db, std::string_view text, LabelSource source) {
  static_cast<void>(source); // the reader reads every text alike for now
  const LabelReader reader(ListEntries(db));
  IngredientFinds finds = reader.Read(text);
  LabelCheck check;
  check.unknownNumbers = std::move(finds.unknownNumbers);
  check.unread = std::move(finds.unread);
  for (std::size_t k = 0; k < finds.additives.size(); ++k) {
    const EntryHead& head = finds.additives[k];
    LabelRow row{head, {}, reader.Members(head), finds.contexts[k]};
    std::vector<LabelNotes> notes;
    for (const EntryHead& member : row.members) {
      const std::optional<Entry> entry = ReadEntry(db.dataPath, db.indexPath, member.n, db.dataFile);
      notes.push_back(entry ? LabelNotesOf(*entry) : LabelNotes{});
    }
    row.notes = row.members.size() == 1 ? notes.front() : GroupNotes(notes);
    check.rows.push_back(std::move(row));
  }
  return check;
}

bool LabelCheckComplete(const LabelCheck& check) {
  return !check.rows.empty() && check.unknownNumbers.empty() && check.unread.empty();
}

std::string LabelRowText(const LabelRow& row) {
  const LabelNotes& notes = row.notes;
  std::vector<std::string> parts;
  if (!notes.diet.empty()) {
    parts.push_back(notes.diet.ends_with('.') ? notes.diet.substr(0, notes.diet.size() - 1) : notes.diet);
  }
  for (const std::string& warning : notes.warnings) {
    parts.push_back("\x84" + warning + "\x93");
  }
  if (notes.withdrawn) {
    parts.emplace_back("in der EU nicht mehr zugelassen");
  }
  std::string line = row.head.number + "  " + row.head.name;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    line += (k == 0 ? " \x96 " : "; ") + parts[k];
  }
  return Utf8(line);
}

std::string LabelCheckText(const LabelCheck& check) {
  std::string text;
  for (const LabelRow& row : check.rows) {
    text += LabelRowText(row) + '\n';
  }
  return text;
}

std::vector<std::string> LabelCheckProblems(const LabelCheck& check) {
  std::vector<std::string> problems;
  for (const std::string& number : check.unknownNumbers) {
    problems.push_back("E-Nummer '" + Utf8(number) + "' nicht gefunden");
  }
  for (const std::string& part : check.unread) {
    problems.push_back("nicht erkannt: " + Utf8(part));
  }
  if (check.rows.empty()) {
    problems.emplace_back("Keine Zusatzstoffe gefunden");
  }
  return problems;
}

std::vector<std::string> LabelCheckJson(const LabelCheck& check) {
  std::vector<std::string> objects;
  for (const LabelRow& row : check.rows) {
    std::string warnings = "[";
    for (const std::string& warning : row.notes.warnings) {
      warnings += (warnings.size() > 1 ? ", " : "") + JsonString(Utf8(warning));
    }
    warnings += ']';
    objects.push_back(
        JsonObject({{"Nummer", JsonText(row.head.number)},
                    {"Bezeichnung", JsonText(row.head.name)},
                    {"Ernährung", row.notes.diet.empty() ? std::string("null") : JsonString(Utf8(row.notes.diet))},
                    {"Pflichthinweise", warnings},
                    {"In der EU nicht mehr zugelassen", row.notes.withdrawn ? "true" : "false"}}));
  }
  for (const std::string& number : check.unknownNumbers) {
    objects.push_back(JsonObject({{"Nicht erkannt", JsonString(Utf8(number))}}));
  }
  for (const std::string& part : check.unread) {
    objects.push_back(JsonObject({{"Nicht erkannt", JsonString(Utf8(part))}}));
  }
  return objects;
}

} // namespace enummern
