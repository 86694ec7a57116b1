#include "label/properties.h"

#include "db/app_error.h"
#include "db/cp1252.h"
#include "label/record_file.h"

#include <algorithm>

namespace enummern {

extern const std::string_view kPropertiesText; // data/eigenschaften.txt, compiled in

namespace {

struct DietWord {
  std::string_view word;
  Diet diet;
  std::string_view text;
};
constexpr DietWord kDietWords[] = {
    {"vegan", Diet::Vegan, "vegan"},
    {"vegetarisch", Diet::Vegetarian, "vegetarisch, nicht vegan"},
    {"nicht vegetarisch", Diet::NotVegetarian, "nicht vegetarisch"},
    {"je nach Herstellung", Diet::DependsOnMaking, "je nach Herstellung"},
};

[[noreturn]] void Refuse(int line, const std::string& what) {
  throw AppError(ErrorKind::Faulty, "Zeile " + std::to_string(line) + ": " + what);
}

// The file is UTF-8; the core compares Windows-1252.
std::string Bytes(const std::string& utf8, int line) {
  const std::optional<std::string> bytes = cp1252::FromUtf8(utf8);
  if (!bytes) {
    Refuse(line, "Zeichen ohne Windows-1252-Byte in \"" + utf8 + "\"");
  }
  return *bytes;
}

std::vector<std::string> BytesOf(const Record& r, std::string_view field) {
  std::vector<std::string> values;
  for (const RecordField& f : r.fields) {
    if (f.name == field) {
      for (const std::string& v : f.values) {
        values.push_back(Bytes(v, f.line));
      }
    }
  }
  return values;
}

std::string ByteOf(const Record& r, std::string_view field) {
  const std::vector<std::string> values = BytesOf(r, field);
  return values.empty() ? std::string() : values.front();
}

int LineOf(const Record& r, std::string_view field) {
  for (const RecordField& f : r.fields) {
    if (f.name == field) {
      return f.line;
    }
  }
  return r.line;
}

bool Contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

constexpr std::string_view kStatementHead = "Pflichthinweis ";
constexpr std::string_view kAllergenHead = "Allergen ";

} // namespace

std::optional<Diet> DietFromWord(std::string_view word) {
  for (const DietWord& d : kDietWords) {
    if (d.word == word) {
      return d.diet;
    }
  }
  return std::nullopt;
}

std::string DietText(Diet diet) {
  for (const DietWord& d : kDietWords) {
    if (d.diet == diet) {
      return std::string(d.text);
    }
  }
  return {};
}

std::string PropertiesKey(std::string_view number) {
  std::string key;
  for (const char c : number) {
    if (c != ' ') {
      key += c == 'e' && key.empty() ? 'E' : c;
    }
  }
  return key;
}

Properties::Properties(std::string_view utf8) {
  Read(utf8);
}

// Over the complexity limit when the limit came in: to be split, not to grow.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
void Properties::Read(std::string_view utf8) {
  const std::vector<Record> records = ReadRecords(utf8);
  // The word lists and statements first, so an entry's names can be checked whatever the order.
  for (const Record& r : records) {
    if (r.head == "Klassen") {
      classes_ = BytesOf(r, "namen");
    } else if (r.head.starts_with(kStatementHead)) {
      PackStatement s;
      s.key = Bytes(r.head.substr(kStatementHead.size()), r.line);
      s.wording = ByteOf(r, "wortlaut");
      s.withSugar = ByteOf(r, "mit zucker");
      s.byName = ByteOf(r, "als name");
      s.announcedClass = ByteOf(r, "klasse");
      const std::vector<std::string> numbers = BytesOf(r, "nummern");
      if (!numbers.empty() && numbers.size() != 2) {
        Refuse(LineOf(r, "nummern"), "nummern braucht zwei Werte: von; bis");
      }
      if (numbers.size() == 2) {
        s.numbersFrom = PropertiesKey(numbers[0]);
        s.numbersTo = PropertiesKey(numbers[1]);
      }
      s.onlyWith = WordList(BytesOf(r, "wenn im text"), {});
      s.condition = ByteOf(r, "bedingung");
      s.kind = ByteOf(r, "art").empty() ? std::string("Pflichthinweis") : ByteOf(r, "art");
      if (s.wording.empty()) {
        Refuse(r.line, "Pflichthinweis ohne wortlaut");
      }
      statements_.push_back(std::move(s));
    } else if (r.head.starts_with(kAllergenHead)) {
      AllergenGroup g{ByteOf(r, "name"), ByteOf(r, "schlüssel"),
                      WordList(BytesOf(r, "wörter"), BytesOf(r, "ausgenommen"))};
      if (g.name.empty() || g.key.empty()) {
        Refuse(r.line, "Allergen ohne name oder schlüssel");
      }
      groups_.push_back(std::move(g));
    } else if (r.head == "Zucker") {
      sugar_ = WordList(BytesOf(r, "wörter"), BytesOf(r, "ausgenommen"));
    } else if (r.head == "Tierische Zutaten") {
      const std::vector<std::string> except = BytesOf(r, "ausgenommen");
      notVegetarian_ = WordList(BytesOf(r, "nicht vegetarisch"), except);
      notVegan_ = WordList(BytesOf(r, "nicht vegan"), except);
    } else if (r.head == "Spuren") {
      traceStarts_ = WordList(BytesOf(r, "anfänge"), {});
    }
  }
  for (const Record& r : records) {
    if (r.head.empty() || (r.head[0] != 'E' && r.head[0] != 'e') || r.head.find(' ') != 1) {
      continue;
    }
    AdditiveProperties a;
    a.number = PropertiesKey(r.head);
    a.classes = BytesOf(r, "klassen");
    for (const std::string& c : a.classes) {
      if (!Contains(classes_, c)) {
        Refuse(LineOf(r, "klassen"), "unbekannte Klasse \"" + cp1252::ToUtf8(c) + "\"");
      }
    }
    const std::optional<Diet> diet = DietFromWord(ByteOf(r, "ernährung"));
    if (!diet) {
      Refuse(LineOf(r, "ernährung"), "ernährung ist vegan, vegetarisch, nicht vegetarisch oder je nach Herstellung");
    }
    a.diet = *diet;
    a.azo = ByteOf(r, "azofarbstoff") == "ja";
    a.allergens = BytesOf(r, "allergene");
    a.maybeAllergens = BytesOf(r, "allergene je nach herkunft");
    for (const std::string& g : a.allergens) {
      if (Group(g) == nullptr) {
        Refuse(LineOf(r, "allergene"), "unbekannte Allergengruppe \"" + cp1252::ToUtf8(g) + "\"");
      }
    }
    for (const std::string& g : a.maybeAllergens) {
      if (Group(g) == nullptr) {
        Refuse(LineOf(r, "allergene je nach herkunft"), "unbekannte Allergengruppe \"" + cp1252::ToUtf8(g) + "\"");
      }
    }
    a.statements = BytesOf(r, "pflichthinweise");
    for (const std::string& s : a.statements) {
      if (Statement(s) == nullptr) {
        Refuse(LineOf(r, "pflichthinweise"), "unbekannter Pflichthinweis \"" + cp1252::ToUtf8(s) + "\"");
      }
    }
    a.withdrawn = ByteOf(r, "status") == "nicht mehr zugelassen";
    if (byNumber_.contains(a.number)) {
      Refuse(r.line, "zweiter Eintrag für " + r.head);
    }
    byNumber_.emplace(a.number, additives_.size());
    additives_.push_back(std::move(a));
  }
}

const AdditiveProperties* Properties::Of(std::string_view number) const {
  const auto found = byNumber_.find(PropertiesKey(number));
  return found == byNumber_.end() ? nullptr : &additives_[found->second];
}

const AllergenGroup* Properties::Group(std::string_view name) const {
  for (const AllergenGroup& g : groups_) {
    if (g.name == name) {
      return &g;
    }
  }
  return nullptr;
}

const PackStatement* Properties::Statement(std::string_view key) const {
  for (const PackStatement& s : statements_) {
    if (s.key == key) {
      return &s;
    }
  }
  return nullptr;
}

const Properties& BuiltInProperties() {
  static const Properties properties(kPropertiesText);
  return properties;
}

} // namespace enummern
