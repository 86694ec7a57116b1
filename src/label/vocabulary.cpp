#include "label/vocabulary.h"

#include "db/app_error.h"
#include "db/cp1252.h"
#include "label/record_file.h"

#include <cctype>

namespace enummern {

extern const std::string_view kVocabularyText; // data/wortschatz.txt, embedded at build time

namespace {

std::string Bytes(std::string_view utf8) {
  return cp1252::FromUtf8Replacing(utf8, '?');
}

std::vector<std::string> AllBytes(const std::vector<std::string>& utf8) {
  std::vector<std::string> out;
  out.reserve(utf8.size());
  for (const std::string& value : utf8) {
    out.push_back(Bytes(value));
  }
  return out;
}

[[noreturn]] void Refuse(int line, const std::string& what) {
  throw AppError(ErrorKind::Faulty, "Wortschatz, Zeile " + std::to_string(line) + ": " + what);
}

// "K = C; Couleur = Kulör" => ("K", "C"), ("Couleur", "Kulör").
RulePairs Pairs(const Record& record, std::string_view field) {
  RulePairs pairs;
  for (const RecordField& f : record.fields) {
    if (f.name != field) {
      continue;
    }
    for (const std::string& value : f.values) {
      const std::size_t equals = value.find('=');
      if (equals == std::string::npos) {
        Refuse(f.line, "Regel ohne \"=\": " + value);
      }
      std::string left(value.substr(0, equals));
      std::string right(value.substr(equals + 1));
      while (!left.empty() && left.back() == ' ') {
        left.pop_back();
      }
      right.erase(0, right.find_first_not_of(' '));
      pairs.emplace_back(Bytes(left), Bytes(right));
    }
  }
  return pairs;
}

void ReadSpelling(const Record& r, Vocabulary& v) {
  v.letterRules = Pairs(r, "buchstaben");
  v.wordRules = Pairs(r, "wörter");
  v.pluralRules = Pairs(r, "mehrzahl");
}

void ReadClasses(const Record& r, Vocabulary& v) {
  for (const RecordField& f : r.fields) {
    v.classes.push_back({Bytes(f.name), AllBytes(f.values)});
  }
}

void ReadSalts(const Record& r, Vocabulary& v) {
  v.salts.cations = AllBytes(r.Values("kationen"));
  v.salts.multipliers = AllBytes(r.Values("zahlwörter"));
  v.salts.hydrogens = AllBytes(r.Values("wasserstoff"));
  v.salts.prefixes = AllBytes(r.Values("vorsatz"));
  v.salts.anions = AllBytes(r.Values("anionen"));
  v.salts.cationsForAnionEntries = AllBytes(r.Values("kationen zum anion"));
  v.salts.otherMetals = AllBytes(r.Values("andere metalle"));
}

VocabularyGroup ReadGroup(const Record& r, std::string name, bool family) {
  VocabularyGroup g{std::move(name), {}, AllBytes(r.Values("namen")), r.line};
  if (family) {
    g.members.push_back(VocabularyNumber(r.head.substr(8)));
    g.name = Bytes(r.Value("name"));
    return g;
  }
  for (const std::string& member : r.Values("mitglieder")) {
    // A range "E 220–E 228" (en dash or hyphen) or one number.
    const std::string bytes = Bytes(member);
    const std::size_t dash = bytes.find_first_of("\x96-");
    std::string first = VocabularyNumber(bytes.substr(0, dash));
    if (dash != std::string::npos) {
      first += '\x96' + VocabularyNumber(bytes.substr(dash + 1));
    }
    g.members.push_back(first);
  }
  return g;
}

void ReadRecord(const Record& r, Vocabulary& v) {
  const std::string& head = r.head;
  if (head == "Rechtschreibung") {
    ReadSpelling(r, v);
  } else if (head == "Klassen") {
    ReadClasses(r, v);
  } else if (head == "Salze") {
    ReadSalts(r, v);
  } else if (head.starts_with("Gruppe ")) {
    v.groups.push_back(ReadGroup(r, Bytes(head.substr(7)), false));
  } else if (head.starts_with("Familie ")) {
    v.families.push_back(ReadGroup(r, "", true));
  } else if (head == "Keine Zusatzstoffe") {
    v.noAdditives = AllBytes(r.Values("namen"));
    v.noAdditiveEndings = AllBytes(r.Values("endungen"));
    v.readEndings = AllBytes(r.Values("gelesene endungen"));
  } else if (head == "Verneinungen") {
    v.negations = AllBytes(r.Values("wörter"));
  } else if (head == "Erwähnungen") {
    v.mentions = AllBytes(r.Values("wörter"));
  } else if (head == "Nährwerttabelle") {
    v.tableStart = AllBytes(r.Values("anfang"));
    v.tableEnd = AllBytes(r.Values("ende"));
    v.tableLines = AllBytes(r.Values("zeilen"));
    v.units = AllBytes(r.Values("einheiten"));
  } else if (head == "Sprachen") {
    for (const RecordField& f : r.fields) {
      v.languages.emplace_back(f.name, AllBytes(f.values));
    }
  } else if (const std::string number = VocabularyNumber(head); !number.empty()) {
    v.entries.push_back({number, AllBytes(r.Values("namen")), r.line});
  } else {
    Refuse(r.line, "unbekannter Kopf [" + head + "]");
  }
}

} // namespace

std::string VocabularyNumber(std::string_view text) {
  std::string number;
  for (const char c : text) {
    if (c != ' ') {
      number += c;
    }
  }
  if (number.size() < 4 || (number[0] != 'E' && number[0] != 'e') ||
      !std::isdigit(static_cast<unsigned char>(number[1]))) {
    return {};
  }
  number[0] = 'E';
  for (std::size_t k = 1; k < number.size(); ++k) {
    const auto c = static_cast<unsigned char>(number[k]);
    if (!std::isdigit(c) && !(k + 1 == number.size() && std::isalpha(c))) {
      return {};
    }
    number[k] = static_cast<char>(std::tolower(c));
  }
  return number;
}

Vocabulary ReadVocabulary(std::string_view utf8) {
  Vocabulary v;
  std::vector<Record> records;
  try {
    records = ReadRecords(utf8);
  } catch (const AppError& e) {
    throw AppError(ErrorKind::Faulty, std::string("Wortschatz, ") + e.what());
  }
  for (const Record& r : records) {
    ReadRecord(r, v);
  }
  return v;
}

const Vocabulary& ShippedVocabulary() {
  static const Vocabulary vocabulary = ReadVocabulary(kVocabularyText);
  return vocabulary;
}

} // namespace enummern
