#include "browse/label_check.h"

#include "browse/json_text.h"
#include "db/cp1252.h"
#include "db/entry_reader.h"

namespace enummern {
namespace {

std::string Utf8(std::string_view bytes) {
  return cp1252::ToUtf8Lf(bytes);
}

// A database text as JSON: a string, or null where the entry has none.
std::string JsonText(std::string_view bytes) {
  return bytes == kNoEntryText ? std::string("null") : JsonString(Utf8(bytes));
}

// Text from the user in the code page. A character the code page lacks can be in no entry; in
// an ingredient list it parts words like a blank. Text that is no UTF-8 is taken as
// Windows-1252 already, as a list saved by an older program would be.
std::string ListBytes(std::string_view text) {
  return cp1252::IsUtf8(text) ? cp1252::FromUtf8Replacing(text, ' ') : std::string(text);
}

} // namespace

LabelCheck CheckLabel(const LookupSource& db, std::string_view text) {
  const IngredientFinds finds = FindAdditives(ListBytes(text), ListEntries(db));
  LabelCheck check;
  check.unknownNumbers = finds.unknownNumbers;
  for (const EntryHead& head : finds.additives) {
    const std::optional<Entry> entry = ReadEntry(db.dataPath, db.indexPath, head.n, db.dataFile);
    check.rows.push_back({head, entry ? LabelNotesOf(*entry) : LabelNotes{}});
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
  for (const std::string& part : check.unread) {
    objects.push_back(JsonObject({{"Nicht erkannt", JsonString(Utf8(part))}}));
  }
  return objects;
}

} // namespace enummern
