#pragma once
// What the program knows about each additive beyond its five texts, and the word lists the
// check of a label uses: data/eigenschaften.txt, compiled into the program and read once.
// Texts here are Windows-1252 like every text of the core.

#include "label/word_list.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enummern {

// The four diet statements the origin texts end with.
enum class Diet { Unknown, Vegan, Vegetarian, NotVegetarian, DependsOnMaking };

// "vegan" => Diet::Vegan; the values of the field ernährung.
std::optional<Diet> DietFromWord(std::string_view word);
// Diet::Vegetarian => "vegetarisch, nicht vegan"; "" for Unknown.
std::string DietText(Diet diet);

// A statement the pack must carry (Annex III of the labelling regulation), with the
// conditions under which it holds.
struct PackStatement {
  std::string key;            // "Süßungsmittel", as entries name it
  std::string wording;        // "mit Süßungsmittel(n)"
  std::string withSugar;      // the wording when the list also holds sugar, or ""
  std::string byName;         // the wording when the additive stands by its name, or ""
  std::string announcedClass; // holds only under this class word, or ""
  std::string numbersFrom;    // ... or, wherever it stands, for a number in this range ("E950")
  std::string numbersTo;
  WordList onlyWith;     // holds only when the label has one of these words, if any
  std::string condition; // a condition the label cannot show, said with the statement
  std::string kind;      // "Pflichthinweis" or "Warnhinweis"
};

struct AllergenGroup {
  std::string name; // "Schwefeldioxid und Sulfite"
  std::string key;  // "sulfite", for the terminal
  WordList words;
};

struct AdditiveProperties {
  std::string number;               // "E150a", as the database writes it
  std::vector<std::string> classes; // "Farbstoff"
  Diet diet = Diet::Unknown;
  bool azo = false;
  std::vector<std::string> allergens;      // group names it always brings
  std::vector<std::string> maybeAllergens; // group names it brings when made from them
  std::vector<std::string> statements;     // PackStatement keys
  bool withdrawn = false;                  // no longer authorised in the EU
};

class Properties {
public:
  // Reads the file's text (UTF-8). Raises AppError(Faulty) naming the line for a record the
  // program cannot use: an unknown diet, class, allergen group or statement, a second record
  // for one number, a character without a Windows-1252 byte.
  explicit Properties(std::string_view utf8);

  // The additive's properties, by its number in any spacing ("E 150a", "E150a"); nullptr
  // when the file has none.
  const AdditiveProperties* Of(std::string_view number) const;
  const std::vector<AdditiveProperties>& additives() const { return additives_; }

  const std::vector<std::string>& classes() const { return classes_; }
  const std::vector<AllergenGroup>& allergenGroups() const { return groups_; }
  const AllergenGroup* Group(std::string_view name) const;
  const PackStatement* Statement(std::string_view key) const;
  const std::vector<PackStatement>& statements() const { return statements_; }

  const WordList& sugar() const { return sugar_; }
  const WordList& notVegetarian() const { return notVegetarian_; }
  const WordList& notVegan() const { return notVegan_; }
  const WordList& traceStarts() const { return traceStarts_; }

private:
  void Read(std::string_view utf8);

  std::vector<AdditiveProperties> additives_;
  std::map<std::string, std::size_t> byNumber_;
  std::vector<std::string> classes_;
  std::vector<AllergenGroup> groups_;
  std::vector<PackStatement> statements_;
  WordList sugar_;
  WordList notVegetarian_;
  WordList notVegan_;
  WordList traceStarts_;
};

// The number as a key: blanks dropped, "e" upper case. "e 150 a" => "E150a".
std::string PropertiesKey(std::string_view number);

// The properties compiled into the program, read on first use.
const Properties& BuiltInProperties();

} // namespace enummern
