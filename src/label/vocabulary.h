#pragma once
// The label vocabulary (data/wortschatz.txt, compiled into the program): every word a label
// reader needs besides the database's first lines — more names per entry, groups, families,
// class words, words that are no additive, negations, the words of a nutrition table, the
// spelling rules and the parts of salt names. All texts here are Windows-1252, as in the core.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enummern {

struct VocabularyEntry {
  std::string number; // the database's form: "E322"
  std::vector<std::string> names;
  int line = 0;
};

// A name that stands for several entries ("Sulfite" = E220 to E228) or for one entry under a
// name of its own ("Nitritpökelsalz" = E250); a family is what a number without its letter
// stands for ("E160" = every E160 with a letter).
struct VocabularyGroup {
  std::string name;                 // the name the answer shows
  std::vector<std::string> members; // "E220" or a range "E220\x96E228"; a family: its number "E160"
  std::vector<std::string> names;   // the names labels print for it
  int line = 0;
};

struct ClassWords {
  std::string canonical; // "Süßungsmittel"
  std::vector<std::string> forms;
};

// Salt names by rule: [multiplier] cation [hydrogen] anion, as "Monocalciumphosphat".
struct SaltParts {
  std::vector<std::string> cations, multipliers, hydrogens, prefixes, anions;
  std::vector<std::string> cationsForAnionEntries; // "Natriumdiphosphat" is E450 "Diphosphate"
  std::vector<std::string> otherMetals;            // "Eisen(III)-diphosphat" is no E450
};

using RulePairs = std::vector<std::pair<std::string, std::string>>;

struct Vocabulary {
  RulePairs letterRules; // "Couleur" => "Kulör", "K" => "C": written either way on labels
  RulePairs wordRules;   // "der" => "von"
  RulePairs pluralRules; // singular end => plural end: "at" => "ate"
  std::vector<ClassWords> classes;
  SaltParts salts;
  std::vector<VocabularyGroup> groups;
  std::vector<VocabularyGroup> families;
  std::vector<VocabularyEntry> entries;
  std::vector<std::string> noAdditives;       // ingredients that are no additive
  std::vector<std::string> noAdditiveEndings; // word ends of such ingredients: "fett", "mehl"
  std::vector<std::string> readEndings;       // of those, read even as a class's first item: "konzentrat"
  std::vector<std::string> negations;         // "ohne", "frei von"
  std::vector<std::string> mentions;          // before a class, no list follows: "mit"
  std::vector<std::string> tableStart, tableEnd, tableLines, units;
  // By language, its telling words; the first is German.
  std::vector<std::pair<std::string, std::vector<std::string>>> languages;
};

// Reads the vocabulary's text (UTF-8). Raises AppError(Faulty) naming the line for a faulty
// record or an unknown head: "Wortschatz, Zeile 12: …".
Vocabulary ReadVocabulary(std::string_view utf8);

// The vocabulary the program carries, read once.
const Vocabulary& ShippedVocabulary();

// The number in a vocabulary head or member as the database writes it: "E 150 a" => "E150a";
// "" when it is none.
std::string VocabularyNumber(std::string_view text);

} // namespace enummern
