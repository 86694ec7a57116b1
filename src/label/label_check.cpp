#include "label/label_check.h"

#include "browse/entry_fields.h"
#include "browse/json_text.h"
#include "db/cp1252.h"
#include "db/entry_reader.h"
#include "label/additive_filter.h"
#include "label/label_text.h"
#include "label/properties.h"

#include <algorithm>

namespace enummern {
namespace {

std::string Utf8(std::string_view bytes) {
  return cp1252::ToUtf8Lf(bytes);
}

std::string Joined(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values) {
    text += (text.empty() ? "" : ", ") + v;
  }
  return text;
}

} // namespace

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

namespace {

// "E960a" => 960; the letters after the digits do not count for a range.
int NumberValue(std::string_view number) {
  int value = 0;
  for (const char c : number) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
    } else if (value > 0) {
      break;
    }
  }
  return value;
}

bool InRange(const PackStatement& s, std::string_view number) {
  if (s.numbersFrom.empty()) {
    return false;
  }
  const int n = NumberValue(number);
  return n >= NumberValue(s.numbersFrom) && n <= NumberValue(s.numbersTo);
}

// Whether a statement holds for an additive as this label lists it. A statement for a
// class holds under that class word, or for the numbers that are of the class by nature
// wherever they stand; one that needs a word of the label ("Schutzatmosphäre") holds only
// with it: carbonation is no packaging gas.
bool Holds(const PackStatement& s, const LabelRow& row, const EntryHead& member, const LabelWords& words) {
  if (!s.announcedClass.empty() && row.context.announcedClass != s.announcedClass && !InRange(s, member.number) &&
      !InRange(s, row.head.number)) {
    return false;
  }
  return s.onlyWith.empty() || NamesAny(s.onlyWith, words);
}

PackNote NoteFor(const PackStatement& s, const LabelRow& row, bool sugar) {
  std::string wording = s.wording;
  if (!s.byName.empty() && !row.context.byNumber) {
    wording = s.byName;
  }
  if (!s.withSugar.empty() && sugar) {
    wording = s.withSugar;
  }
  return {s.kind, wording, s.condition};
}

// The statements, allergens of each row from the additives' properties; a statement stands
// at the first row that calls for it. An entry the properties do not know keeps what its
// health text says.
// Over the complexity limit when the limit came in: to be split, not to grow.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
void ApplyProperties(std::vector<LabelRow>& rows, const Properties& properties, const LabelWords& words) {
  const bool sugar = NamesSugar(properties, words);
  std::vector<PackNote> given;
  for (LabelRow& row : rows) {
    std::vector<PackNote> notes;
    for (std::size_t m = 0; m < row.members.size(); ++m) {
      const EntryHead& member = row.members[m];
      const AdditiveProperties* p = properties.Of(member.number);
      if (p == nullptr) {
        for (const std::string& w : row.notes.warnings) {
          notes.push_back({"Pflichthinweis", w, {}});
        }
        continue;
      }
      for (const std::string& key : p->statements) {
        const PackStatement* s = properties.Statement(key);
        if (s != nullptr && Holds(*s, row, member, words)) {
          notes.push_back(NoteFor(*s, row, sugar));
        }
      }
      for (const std::string& g : p->allergens) {
        if (m == 0 && std::find(row.allergens.begin(), row.allergens.end(), g) == row.allergens.end()) {
          row.allergens.push_back(g);
        }
      }
      for (const std::string& g : AllAllergens(*p)) {
        if (std::find(row.maybeAllergens.begin(), row.maybeAllergens.end(), g) == row.maybeAllergens.end()) {
          row.maybeAllergens.push_back(g);
        }
      }
    }
    // A group brings for sure only what all its members bring.
    std::erase_if(row.allergens, [&](const std::string& g) {
      return std::any_of(row.members.begin(), row.members.end(), [&](const EntryHead& member) {
        const AdditiveProperties* p = properties.Of(member.number);
        return p == nullptr || std::find(p->allergens.begin(), p->allergens.end(), g) == p->allergens.end();
      });
    });
    std::erase_if(row.maybeAllergens, [&](const std::string& g) {
      return std::find(row.allergens.begin(), row.allergens.end(), g) != row.allergens.end();
    });
    row.notes.warnings.clear();
    for (PackNote& note : notes) {
      if (std::find(given.begin(), given.end(), note) == given.end()) {
        given.push_back(note);
        row.notes.warnings.push_back(note.wording);
        row.statements.push_back(std::move(note));
      } else if (std::find(row.statementsAbove.begin(), row.statementsAbove.end(), note) == row.statementsAbove.end()) {
        row.statementsAbove.push_back(std::move(note));
      }
    }
  }
}

} // namespace

LabelCheck CheckLabel(const LookupSource& db, std::string_view text, LabelSource source) {
  const LabelReader reader(ListEntries(db));
  IngredientFinds finds = reader.Read(text, source);
  LabelCheck check;
  check.unknownNumbers = std::move(finds.unknownNumbers);
  check.unread = std::move(finds.unread);
  check.notes = std::move(finds.notes);
  for (std::size_t k = 0; k < finds.additives.size(); ++k) {
    const EntryHead& head = finds.additives[k];
    LabelRow row{head, {}, reader.Members(head), finds.contexts[k], {}, {}, {}, {}};
    std::vector<LabelNotes> notes;
    for (const EntryHead& member : row.members) {
      const std::optional<Entry> entry = ReadEntry(db.dataPath, db.indexPath, member.n, db.dataFile);
      notes.push_back(entry ? LabelNotesOf(*entry) : LabelNotes{});
    }
    row.notes = row.members.size() == 1 ? notes.front() : GroupNotes(notes);
    check.rows.push_back(std::move(row));
  }
  const Properties& properties = BuiltInProperties();
  const LabelWords words = ReadLabelWords(properties, LabelText(text));
  ApplyProperties(check.rows, properties, words);
  check.verdict = JudgeLabel(properties, check.rows, words);
  return check;
}

bool LabelCheckComplete(const LabelCheck& check) {
  return !check.rows.empty() && check.unknownNumbers.empty() && check.unread.empty() && check.notes.empty();
}

std::string LabelRowText(const LabelRow& row) {
  const LabelNotes& notes = row.notes;
  std::vector<std::string> parts;
  if (!notes.diet.empty()) {
    parts.push_back(Utf8(notes.diet.ends_with('.') ? notes.diet.substr(0, notes.diet.size() - 1) : notes.diet));
  }
  for (const PackNote& note : row.statements) {
    parts.push_back(PackNoteText(note));
  }
  for (const PackNote& note : row.statementsAbove) {
    const std::string mark = Utf8(note.kind) + " wie oben";
    if (std::find(parts.begin(), parts.end(), mark) == parts.end()) {
      parts.push_back(mark);
    }
  }
  if (!row.allergens.empty()) {
    parts.push_back("Allergen: " + Utf8(Joined(row.allergens)));
  }
  if (!row.maybeAllergens.empty()) {
    parts.push_back("Allergen je nach Herkunft: " + Utf8(Joined(row.maybeAllergens)));
  }
  if (notes.withdrawn) {
    parts.emplace_back("in der EU nicht mehr zugelassen");
  }
  std::string line = Utf8(row.head.number + "  " + row.head.name);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    line += (k == 0 ? " \xE2\x80\x93 " : "; ") + parts[k];
  }
  return line;
}

bool LabelRowMarked(const LabelRow& row) {
  return !row.statements.empty() || !row.statementsAbove.empty() || row.notes.withdrawn || !row.allergens.empty() ||
         row.notes.diet == "Vegetarisch, nicht vegan." || row.notes.diet == "Tierischen Ursprungs, nicht vegetarisch.";
}

std::string LabelCheckText(const LabelCheck& check) {
  std::string text;
  for (const LabelRow& row : check.rows) {
    text += LabelRowText(row) + '\n';
  }
  if (!text.empty()) {
    text += '\n';
  }
  for (const std::string& line : LabelVerdictLines(check.verdict)) {
    text += line + '\n';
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
  for (const std::string& note : check.notes) {
    problems.push_back(Utf8(note));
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
        JsonObject({{FieldKey(Field::Number), JsonEntryText(row.head.number)},
                    {FieldKey(Field::Name), JsonEntryText(row.head.name)},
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
  for (const std::string& note : check.notes) {
    objects.push_back(JsonObject({{"Hinweis", JsonString(Utf8(note))}}));
  }
  if (std::string verdict = LabelVerdictJson(check.verdict); !verdict.empty()) {
    objects.push_back(std::move(verdict));
  }
  return objects;
}

} // namespace enummern
