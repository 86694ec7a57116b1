#pragma once
// The form of the label vocabulary and the additives' properties (data/wortschatz.txt,
// data/eigenschaften.txt): plain UTF-8 text a food chemist can read and edit.
//
//   # a comment line
//   [E 322]                                 a record: its head in brackets
//   namen: Lecithine; Lecithin; Sojalecithin   a field: name, colon, values split at ";"
//     Eilecithin; Sonnenblumenlecithin      an indented line adds values to the field above
//
// Blank lines and comment lines stand anywhere; blanks around heads, names and values do not
// count, and an empty value is dropped. Field names are compared as written (lower case by
// convention). The same field may appear twice in a record; its values then add up.

#include <string>
#include <string_view>
#include <vector>

namespace enummern {

struct RecordField {
  std::string name;
  std::vector<std::string> values;
  int line = 0; // 1-based line of the field's name, for messages
};

struct Record {
  std::string head; // "E 322", "Gruppe Sulfite", "Klassen"
  std::vector<RecordField> fields;
  int line = 0;

  // The values of every field called `name`, in file order; none when there is no such field.
  std::vector<std::string> Values(std::string_view name) const;
  // The single value of field `name`, or "" when it is missing.
  std::string Value(std::string_view name) const;
};

// Reads a whole file's text. Raises AppError(Faulty) naming the line for a field before the
// first head, a line that is neither head, field nor continuation, or an unclosed head:
// "Zeile 7: Feld ohne Kopfzeile".
std::vector<Record> ReadRecords(std::string_view text);

} // namespace enummern
