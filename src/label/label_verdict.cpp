#include "label/label_verdict.h"

#include "browse/json_text.h"
#include "db/cp1252.h"
#include "label/additive_filter.h"
#include "label/label_check.h"

#include <algorithm>

namespace enummern {
namespace {

std::string Utf8(std::string_view bytes) {
  return cp1252::ToUtf8(bytes);
}

// A diet as the origin texts end: "Vegan." and the three others.
Diet DietOfStatement(std::string_view statement) {
  if (statement == "Vegan.") {
    return Diet::Vegan;
  }
  if (statement == "Vegetarisch, nicht vegan.") {
    return Diet::Vegetarian;
  }
  if (statement == "Tierischen Ursprungs, nicht vegetarisch.") {
    return Diet::NotVegetarian;
  }
  return statement.empty() ? Diet::Unknown : Diet::DependsOnMaking;
}

// "E322 Lecithine": the number and the name without the bracket of other names.
std::string RowName(const LabelRow& row) {
  const std::size_t bracket = row.head.name.find(" (");
  return row.head.number + " " + row.head.name.substr(0, bracket);
}

void AddOnce(std::vector<std::string>& list, const std::string& value) {
  const std::string upper = cp1252::Upper(value);
  if (std::none_of(list.begin(), list.end(), [&](const std::string& v) { return cp1252::Upper(v) == upper; })) {
    list.push_back(value);
  }
}

void AddFind(std::vector<AllergenFind>& finds, const std::string& group, const std::string& source) {
  auto found = std::find_if(finds.begin(), finds.end(), [&](const AllergenFind& f) { return f.group == group; });
  if (found == finds.end()) {
    finds.push_back({group, {}});
    found = finds.end() - 1;
  }
  AddOnce(found->sources, source);
}

bool HasGroup(const std::vector<AllergenFind>& finds, const std::string& group) {
  return std::any_of(finds.begin(), finds.end(), [&](const AllergenFind& f) { return f.group == group; });
}

// The list's words in the label, in its traces or outside them.
std::vector<std::string> FindIn(const WordList& list, const LabelWords& words, bool traces) {
  std::vector<std::string> found;
  std::size_t k = 0;
  while (k < words.tokens.size()) {
    std::size_t end = k;
    while (end < words.tokens.size() && words.inTraces[end] == words.inTraces[k]) {
      ++end;
    }
    if (words.inTraces[k] == traces) {
      for (std::string& w : list.Find(words.tokens, k, end)) {
        AddOnce(found, w);
      }
    }
    k = end;
  }
  return found;
}

// A word of the label that is an additive's own name stands for that additive, whose row
// already speaks for it ("Bienenwachs" is E901).
// With `group`, only a row that brings that allergen group counts.
bool NamesARow(const std::vector<LabelRow>& rows, const std::string& word, const std::string& group = {}) {
  const std::vector<LabelToken> wanted = LabelTokens(word);
  for (const LabelRow& row : rows) {
    if (!group.empty() && std::find(row.allergens.begin(), row.allergens.end(), group) == row.allergens.end()) {
      continue;
    }
    const std::vector<LabelToken> name = LabelTokens(row.head.name);
    for (std::size_t k = 0; k + wanted.size() <= name.size(); ++k) {
      bool all = true;
      for (std::size_t j = 0; j < wanted.size() && all; ++j) {
        all = name[k + j].text == wanted[j].text;
      }
      if (all) {
        return true;
      }
    }
  }
  return false;
}

void JudgeDiet(const Properties& properties, const std::vector<LabelRow>& rows, const LabelWords& words,
               LabelVerdict& verdict) {
  for (const LabelRow& row : rows) {
    switch (DietOfStatement(row.notes.diet)) {
    case Diet::NotVegetarian:
      AddOnce(verdict.notVegetarian, RowName(row));
      break;
    case Diet::Vegetarian:
      AddOnce(verdict.notVegan, RowName(row));
      break;
    case Diet::DependsOnMaking:
      AddOnce(verdict.dependsOnMaking, RowName(row));
      break;
    default:
      break;
    }
  }
  for (const std::string& w : FindIn(properties.notVegetarian(), words, false)) {
    if (!NamesARow(rows, w)) {
      AddOnce(verdict.notVegetarian, w);
    }
  }
  for (const std::string& w : FindIn(properties.notVegan(), words, false)) {
    if (!NamesARow(rows, w)) {
      AddOnce(verdict.notVegan, w);
    }
  }
  verdict.diet = !verdict.notVegetarian.empty()     ? Diet::NotVegetarian
                 : !verdict.notVegan.empty()        ? Diet::Vegetarian
                 : !verdict.dependsOnMaking.empty() ? Diet::DependsOnMaking
                                                    : Diet::Vegan;
}

void JudgeAllergens(const Properties& properties, const std::vector<LabelRow>& rows, const LabelWords& words,
                    LabelVerdict& verdict) {
  for (const AllergenGroup& g : properties.allergenGroups()) {
    for (const std::string& w : FindIn(g.words, words, false)) {
      // "Sulfite" is the additive row that brings the group; its row names it below.
      if (!NamesARow(rows, w, g.name)) {
        AddFind(verdict.allergens, g.name, w);
      }
    }
    for (const std::string& w : FindIn(g.words, words, true)) {
      AddFind(verdict.traces, g.name, w);
    }
  }
  for (const LabelRow& row : rows) {
    for (const std::string& g : row.allergens) {
      AddFind(verdict.allergens, g, RowName(row));
    }
    for (const std::string& g : row.maybeAllergens) {
      AddFind(verdict.maybeAllergens, g, RowName(row));
    }
  }
  // The groups in the order of the regulation's list, whoever named them first.
  for (std::vector<AllergenFind>* finds : {&verdict.allergens, &verdict.maybeAllergens, &verdict.traces}) {
    std::stable_sort(finds->begin(), finds->end(), [&](const AllergenFind& a, const AllergenFind& b) {
      return properties.Group(a.group) < properties.Group(b.group);
    });
  }
  // What the label names outright needs no "may".
  std::erase_if(verdict.maybeAllergens, [&](const AllergenFind& f) { return HasGroup(verdict.allergens, f.group); });
}

std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string text;
  for (const std::string& p : parts) {
    text += (text.empty() ? "" : std::string(between)) + p;
  }
  return text;
}

std::string FindsText(const std::vector<AllergenFind>& finds) {
  std::vector<std::string> parts;
  parts.reserve(finds.size());
  for (const AllergenFind& f : finds) {
    parts.push_back(Utf8(f.group) + " (" + Utf8(Joined(f.sources, ", ")) + ")");
  }
  return Joined(parts, ", ");
}

std::string DietLine(const LabelVerdict& v) {
  std::vector<std::string> parts;
  if (!v.notVegetarian.empty()) {
    parts.push_back("nicht vegetarisch \xE2\x80\x93 " + Utf8(Joined(v.notVegetarian, ", ")));
  }
  if (!v.notVegan.empty()) {
    parts.push_back((v.notVegetarian.empty() ? "vegetarisch, nicht vegan \xE2\x80\x93 " : "nicht vegan \xE2\x80\x93 ") +
                    Utf8(Joined(v.notVegan, ", ")));
  }
  if (!v.dependsOnMaking.empty()) {
    parts.push_back("je nach Herstellung tierisch oder pflanzlich \xE2\x80\x93 " +
                    Utf8(Joined(v.dependsOnMaking, ", ")));
  }
  if (parts.empty()) {
    parts.emplace_back("keine tierische Zutat gefunden");
  }
  return "Ern\xC3\xA4hrung: " + Joined(parts, "; ");
}

std::string JsonList(const std::vector<std::string>& values) {
  std::string json = "[";
  for (const std::string& v : values) {
    json += (json.size() > 1 ? ", " : "") + JsonString(Utf8(v));
  }
  return json + "]";
}

std::string FindsJson(const std::vector<AllergenFind>& finds) {
  std::string json = "[";
  for (const AllergenFind& f : finds) {
    json += (json.size() > 1 ? ", " : "") +
            JsonObject({{"Gruppe", JsonString(Utf8(f.group))}, {"Quellen", JsonList(f.sources)}});
  }
  return json + "]";
}

std::string DietWord(const LabelVerdict& v) {
  switch (v.diet) {
  case Diet::NotVegetarian:
    return "nicht vegetarisch";
  case Diet::Vegetarian:
    return "vegetarisch, nicht vegan";
  case Diet::DependsOnMaking:
    return "je nach Herstellung";
  default:
    return "keine tierische Zutat gefunden";
  }
}

} // namespace

LabelWords ReadLabelWords(const Properties& properties, std::string_view plain) {
  LabelWords words;
  words.tokens = LabelTokens(plain);
  words.inTraces.assign(words.tokens.size(), false);
  // A traces sentence runs from its opening words to the end of the sentence.
  for (std::size_t k = 0; k < words.tokens.size(); ++k) {
    if (properties.traceStarts().MatchAt(words.tokens, k) == 0) {
      continue;
    }
    for (; k < words.tokens.size() && words.tokens[k].kind != LabelToken::Kind::Stop; ++k) {
      words.inTraces[k] = true;
    }
  }
  return words;
}

bool NamesSugar(const Properties& properties, const LabelWords& words) {
  return !FindIn(properties.sugar(), words, false).empty();
}

bool NamesAny(const WordList& list, const LabelWords& words) {
  return !list.Find(words.tokens).empty();
}

LabelVerdict JudgeLabel(const Properties& properties, const std::vector<LabelRow>& rows, const LabelWords& words) {
  LabelVerdict verdict;
  verdict.judged = std::any_of(words.tokens.begin(), words.tokens.end(),
                               [](const LabelToken& t) { return t.kind == LabelToken::Kind::Word; });
  JudgeDiet(properties, rows, words, verdict);
  JudgeAllergens(properties, rows, words, verdict);
  for (const LabelRow& row : rows) {
    for (const PackNote& note : row.statements) {
      if (std::find(verdict.statements.begin(), verdict.statements.end(), note) == verdict.statements.end()) {
        verdict.statements.push_back(note);
      }
    }
  }
  return verdict;
}

std::string PackNoteText(const PackNote& note) {
  std::string text = Utf8(note.kind) + ": \xE2\x80\x9E" + Utf8(note.wording) + "\xE2\x80\x9C";
  if (!note.condition.empty()) {
    text += " (" + Utf8(note.condition) + ")";
  }
  return text;
}

std::vector<std::string> LabelVerdictLines(const LabelVerdict& v) {
  if (!v.judged) {
    return {};
  }
  std::vector<std::string> lines{"Zusammenfassung:", DietLine(v)};
  lines.push_back("Allergene: " + (v.allergens.empty() ? std::string("keine gefunden") : FindsText(v.allergens)));
  if (!v.maybeAllergens.empty()) {
    lines.push_back("Allergene je nach Herkunft: " + FindsText(v.maybeAllergens));
  }
  if (!v.traces.empty()) {
    lines.push_back("Spuren: " + FindsText(v.traces));
  }
  // The pack statements stand once each in the rows above, at the first additive that calls
  // for them; repeated here they would stand twice.
  return lines;
}

std::string LabelVerdictJson(const LabelVerdict& v) {
  if (!v.judged) {
    return {};
  }
  std::string statements = "[";
  for (const PackNote& note : v.statements) {
    statements +=
        (statements.size() > 1 ? ", " : "") +
        JsonObject({{"Art", JsonString(Utf8(note.kind))},
                    {"Wortlaut", JsonString(Utf8(note.wording))},
                    {"Bedingung", note.condition.empty() ? std::string("null") : JsonString(Utf8(note.condition))}});
  }
  statements += "]";
  const std::string summary = JsonObject({{"Ernährung", JsonString(DietWord(v))},
                                          {"Nicht vegetarisch", JsonList(v.notVegetarian)},
                                          {"Nicht vegan", JsonList(v.notVegan)},
                                          {"Je nach Herstellung", JsonList(v.dependsOnMaking)},
                                          {"Allergene", FindsJson(v.allergens)},
                                          {"Allergene je nach Herkunft", FindsJson(v.maybeAllergens)},
                                          {"Spuren", FindsJson(v.traces)},
                                          {"Pflichthinweise", statements}});
  return JsonObject({{"Zusammenfassung", summary}});
}

} // namespace enummern
