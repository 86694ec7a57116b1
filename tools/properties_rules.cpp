#include "properties_rules.h"

#include "db/app_error.h"
#include "db/cp1252.h"
#include "db/records.h"
#include "label/diet_statement.h"
#include "label/label_reader.h"
#include "label/properties.h"
#include "label/record_file.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace enummern::tool {
namespace {

// The source's entries by number: five lines each, the number in the first six characters.
std::map<std::string, Entry> SourceEntries(const std::string& source) {
  std::map<std::string, Entry> entries;
  std::istringstream in(source);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(cp1252::FromUtf8Replacing(line, '?'));
  }
  for (std::size_t k = 0; k + 4 < lines.size(); k += 5) {
    const std::string& head = lines[k];
    Entry e{head.substr(0, std::min<std::size_t>(6, head.size())),
            head.size() > 6 ? head.substr(6) : "",
            lines[k + 1],
            lines[k + 2],
            lines[k + 3],
            lines[k + 4]};
    const std::string key = PropertiesKey(e.number);
    entries.emplace(key, std::move(e));
  }
  return entries;
}

bool Has(const std::string& text, std::string_view part) {
  return cp1252::Upper(text).find(cp1252::Upper(part)) != std::string::npos;
}

// What the origin says of an azo dye: "Azofarbstoff" or "Azopigment", and not "kein Azofarbstoff".
bool TextSaysAzo(const Entry& e) {
  return (Has(e.origin, "Azofarbstoff") && !Has(e.origin, "kein Azofarbstoff")) || Has(e.origin, "Azopigment");
}

class Checker {
public:
  Checker(const Properties& properties, std::vector<Violation>& found) : properties_(properties), found_(found) {}

  void Entry(const Record& r, const enummern::Entry& e) {
    const AdditiveProperties& a = *properties_.Of(r.head);
    const std::string dietText = std::string(DietStatementOf(e.origin));
    const Diet textDiet = dietText == "Vegan."                                     ? Diet::Vegan
                          : dietText == "Vegetarisch, nicht vegan."                ? Diet::Vegetarian
                          : dietText == "Tierischen Ursprungs, nicht vegetarisch." ? Diet::NotVegetarian
                          : dietText.empty()                                       ? Diet::Unknown
                                                                                   : Diet::DependsOnMaking;
    if (textDiet != a.diet) {
      Say(r, "ernährung", "ernährung \"" + DietText(a.diet) + "\", aber der Text sagt \"" + Utf8(dietText) + "\"");
    }
    const LabelNotes notes = LabelNotesOf(e);
    if (notes.withdrawn != a.withdrawn) {
      Say(r, "status",
          a.withdrawn ? "status: nicht mehr zugelassen, aber die Verwendung sagt es nicht"
                      : "die Verwendung sagt \"In der EU nicht mehr zugelassen\", status fehlt");
    }
    if (TextSaysAzo(e) != a.azo) {
      Say(r, "azofarbstoff",
          a.azo ? "azofarbstoff: ja, aber die Herkunft nennt keinen Azofarbstoff"
                : "die Herkunft nennt einen Azofarbstoff, azofarbstoff: ja fehlt");
    }
    Statements(r, a, notes);
    for (const std::string& c : a.classes) {
      if (!Has(e.use, c)) {
        Say(r, "klassen", "Klasse \"" + Utf8(c) + "\" steht nicht in der Verwendung");
      }
    }
  }

private:
  // Every statement of the entry stands in its health text as Pflichthinweis: „…“, and each
  // one there has its statement here.
  void Statements(const Record& r, const AdditiveProperties& a, const LabelNotes& notes) {
    std::vector<std::string> wordings;
    for (const std::string& key : a.statements) {
      wordings.push_back(properties_.Statement(key)->wording);
      if (std::find(notes.warnings.begin(), notes.warnings.end(), wordings.back()) == notes.warnings.end()) {
        Say(r, "pflichthinweise", "Pflichthinweis \"" + Utf8(key) + "\" steht nicht im Gesundheitstext");
      }
    }
    for (const std::string& w : notes.warnings) {
      if (std::find(wordings.begin(), wordings.end(), w) == wordings.end()) {
        Say(r, "pflichthinweise",
            "der Gesundheitstext nennt Pflichthinweis: " + Utf8("\x84" + w + "\x93") + ", pflichthinweise nicht");
      }
    }
  }

  static std::string Utf8(std::string_view bytes) { return cp1252::ToUtf8(bytes); }

  void Say(const Record& r, std::string_view field, const std::string& message) {
    int line = r.line;
    for (const RecordField& f : r.fields) {
      if (f.name == field) {
        line = f.line;
        break;
      }
    }
    found_.push_back({line, r.head + ": " + message});
  }

  const Properties& properties_;
  std::vector<Violation>& found_;
};

bool IsNumberHead(const std::string& head) {
  return head.size() > 2 && (head[0] == 'E' || head[0] == 'e') && head[1] == ' ';
}

} // namespace

bool IsRecordFile(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line[first] != '#') {
      return line[first] == '[';
    }
  }
  return false;
}

std::vector<Violation> CheckProperties(const std::string& properties, const std::string& source) {
  std::vector<Violation> found;
  std::vector<Record> records;
  std::optional<Properties> loaded;
  try {
    records = ReadRecords(properties);
    loaded.emplace(properties);
  } catch (const AppError& e) {
    // "Zeile 7: …" names the line itself.
    const std::string what = e.what();
    long line = 0;
    if (what.starts_with("Zeile ")) {
      line = std::atol(what.c_str() + 6);
    }
    found.push_back({line, cp1252::MessageToUtf8(what)});
    return found;
  }
  const std::map<std::string, Entry> entries = SourceEntries(source);
  Checker checker(*loaded, found);
  std::map<std::string, bool> seen;
  for (const Record& r : records) {
    if (!IsNumberHead(r.head)) {
      continue;
    }
    const std::string key = PropertiesKey(r.head);
    const auto entry = entries.find(key);
    if (entry == entries.end()) {
      found.push_back({r.line, r.head + ": kein Eintrag mit dieser Nummer in der Datenbank"});
      continue;
    }
    seen[key] = true;
    checker.Entry(r, entry->second);
  }
  long last = 0;
  for (const Record& r : records) {
    last = std::max<long>(last, r.line);
  }
  for (const auto& [key, entry] : entries) {
    if (!seen.contains(key)) {
      found.push_back({last, "kein Datensatz für " + cp1252::ToUtf8(entry.number)});
    }
  }
  return found;
}

} // namespace enummern::tool
