#pragma once
// What the six fields of an entry are called: the captions of the window's frames, which the
// export report repeats, and the names the terminal and the data tool give them in JSON.
// Windows-1252 texts.

#include "db/cp1252.h"
#include "db/records.h"

#include <array>
#include <string>
#include <string_view>

namespace enummern {

// "Herkunft:"; the number's frame says "E-Nr:".
inline std::string_view FieldCaption(Field field) {
  static constexpr std::array<std::string_view, kFieldCount> kCaptions = {"E-Nr:",
                                                                          "Bezeichnung:",
                                                                          "Herkunft:",
                                                                          "Verwendung:",
                                                                          "Haupts\xE4"
                                                                          "chliche Produkte:",
                                                                          "Gesundheitliche Auswirkungen:"};
  return kCaptions[static_cast<std::size_t>(field)];
}

// "Herkunft": the caption without its colon; the number is "Nummer", as the report's line for
// it says.
inline std::string_view FieldName(Field field) {
  if (field == Field::Number) {
    return "Nummer";
  }
  const std::string_view caption = FieldCaption(field);
  return caption.substr(0, caption.size() - 1);
}

// The key of a field in the JSON answers: its name in UTF-8 ("Nummer", "Hauptsächliche
// Produkte").
inline std::string FieldKey(Field field) {
  return cp1252::ToUtf8(FieldName(field));
}

} // namespace enummern
