#include "vocabulary_rules.h"

#include "db/app_error.h"
#include "db/cp1252.h"
#include "label/label_reader.h"
#include "label/vocabulary.h"

#include <algorithm>
#include <map>
#include <set>

namespace enummern::tool {
namespace {

std::string Utf8(std::string_view bytes) {
  return cp1252::ToUtf8(bytes);
}

std::size_t Letters(std::string_view name) {
  return static_cast<std::size_t>(std::count_if(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || u >= 0xC0;
  }));
}

// The key a name is compared by, as plain as the check needs it: upper case, letters and
// digits only.
std::string Plain(std::string_view name) {
  std::string key;
  for (const char c : cp1252::Upper(name)) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || u >= 0xC0) {
      key += c;
    }
  }
  return key;
}

class Checker {
public:
  Checker(const Vocabulary& v, const std::vector<EntryHead>& entries) : v_(v), entries_(entries) {
    for (const EntryHead& e : entries) {
      numbers_.insert(cp1252::Upper(e.number));
    }
  }

  std::vector<Violation> Run() {
    CheckShortNames();
    CheckNumbers();
    CheckSharedNames();
    CheckReach();
    return std::move(found_);
  }

private:
  void Add(int line, std::string message) { found_.push_back({line, std::move(message)}); }

  bool Exists(const std::string& number) const { return numbers_.contains(cp1252::Upper(number)); }

  void CheckShortNames() {
    const auto check = [&](const std::vector<std::string>& names, int line) {
      for (const std::string& n : names) {
        if (Letters(n) < 3) {
          Add(line, "Name mit weniger als drei Buchstaben: " + Utf8(n));
        }
      }
    };
    for (const VocabularyEntry& e : v_.entries) {
      check(e.names, e.line);
    }
    for (const VocabularyGroup& g : v_.groups) {
      check(g.names, g.line);
    }
    for (const VocabularyGroup& g : v_.families) {
      check(g.names, g.line);
    }
  }

  void CheckNumbers() {
    for (const VocabularyEntry& e : v_.entries) {
      if (!Exists(e.number)) {
        Add(e.line, "Eintrag " + e.number + " fehlt in der Datendatei");
      }
    }
    for (const VocabularyGroup& g : v_.groups) {
      for (const std::string& member : g.members) {
        const std::size_t dash = member.find('\x96');
        for (const std::string& n :
             {member.substr(0, dash), dash == std::string::npos ? "" : member.substr(dash + 1)}) {
          if (!n.empty() && !Exists(n)) {
            Add(g.line, "Gruppe " + Utf8(g.name) + ": Mitglied " + n + " fehlt in der Datendatei");
          }
        }
      }
    }
    for (const VocabularyGroup& f : v_.families) {
      const std::string& family = f.members.front();
      const bool any = std::any_of(entries_.begin(), entries_.end(), [&](const EntryHead& e) {
        return e.number.size() > family.size() && e.number.starts_with(family);
      });
      if (!any) {
        Add(f.line, "Familie " + family + ": kein Eintrag mit Buchstaben in der Datendatei");
      }
    }
  }

  // A name on two entries must be a group's name: then it stands for the group, as one row.
  void CheckSharedNames() {
    std::map<std::string, std::set<std::string>> owners;
    std::map<std::string, int> lines;
    for (const VocabularyEntry& e : v_.entries) {
      for (const std::string& n : e.names) {
        owners[Plain(n)].insert(e.number);
        lines.emplace(Plain(n), e.line);
      }
    }
    for (const EntryHead& e : entries_) {
      for (const std::string& n : LabelNames(e.name)) {
        owners[Plain(n)].insert(e.number);
      }
    }
    std::set<std::string> grouped;
    for (const VocabularyGroup& g : v_.groups) {
      for (const std::string& n : g.names) {
        grouped.insert(Plain(n));
      }
    }
    for (const auto& [key, numbers] : owners) {
      if (numbers.size() > 1 && !grouped.contains(key)) {
        std::string list;
        for (const std::string& n : numbers) {
          list += (list.empty() ? "" : ", ") + n;
        }
        const auto line = lines.find(key);
        Add(line == lines.end() ? 0 : line->second, "Name ohne Gruppe auf mehreren Einträgen (" + list + ")");
      }
    }
  }

  // Every entry must be found by at least one of its names.
  void CheckReach() {
    const LabelReader reader(entries_, v_);
    std::map<std::string, std::vector<std::string>> names;
    std::map<std::string, int> lines;
    for (const VocabularyEntry& e : v_.entries) {
      names[cp1252::Upper(e.number)] = e.names;
      lines[cp1252::Upper(e.number)] = e.line;
    }
    for (const EntryHead& e : entries_) {
      std::vector<std::string> all = LabelNames(e.name);
      const auto own = names.find(cp1252::Upper(e.number));
      if (own != names.end()) {
        all.insert(all.end(), own->second.begin(), own->second.end());
      }
      const bool reached = std::any_of(all.begin(), all.end(), [&](const std::string& n) {
        const IngredientFinds finds = reader.Read(cp1252::ToUtf8(n));
        return std::find(finds.additives.begin(), finds.additives.end(), e) != finds.additives.end();
      });
      if (!reached) {
        const auto line = lines.find(cp1252::Upper(e.number));
        Add(line == lines.end() ? 0 : line->second, "Eintrag " + e.number + ": kein Etikettenname findet ihn");
      }
    }
  }

  const Vocabulary& v_;
  const std::vector<EntryHead>& entries_;
  std::set<std::string> numbers_;
  std::vector<Violation> found_;
};

} // namespace

std::vector<Violation> CheckVocabulary(std::string_view vocabularyUtf8, const std::vector<EntryHead>& entries) {
  Vocabulary v;
  try {
    v = ReadVocabulary(vocabularyUtf8);
  } catch (const AppError& e) {
    const std::string message = e.what();
    const std::size_t at = message.find("Zeile ");
    return {{at == std::string::npos ? 0 : std::atol(message.c_str() + at + 6), message}};
  }
  return Checker(v, entries).Run();
}

} // namespace enummern::tool
