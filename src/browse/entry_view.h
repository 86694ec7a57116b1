#pragma once
// What showing, stepping and searching need of the main window. The window implements it;
// tests record it. Texts are Windows-1252 bytes.

#include "db/records.h"

#include <cstdint>
#include <string>

namespace enummern {

class EntryView {
public:
  virtual ~EntryView() = default;
  // The caption of the frame around the counter: "Eintrag:" or "Suche:".
  virtual void SetDataCaption(const std::string& caption) = 0;
  // The counter label for entry n of maxnr (its text is CounterText(n, maxnr)). Called for
  // every entry a search examines, so it must be cheap.
  virtual void SetCounter(std::int64_t n, std::int64_t maxnr) = 0;
  virtual void SetField(Field field, const std::string& text) = 0;
  virtual void Beep() = 0;
  // A plain message box titled "HINWEIS:" with an OK button; the text comes padded.
  virtual void Notice(const std::string& text) = 0;
  // Gives the search field the focus; its focus handler selects the whole text.
  virtual void FocusSearchField() = 0;
};

} // namespace enummern
