#pragma once
// The plain-text report of the entry on display: thirty lines, each ending in CR LF, plus
// one more for every line break inside a field. Windows-1252 texts.

#include "db/records.h"

#include <array>
#include <string>

namespace enummern {

struct ReportSource {
  std::string title;                             // the window title, with its outer blanks
  std::array<std::string, kFieldCount> captions; // the frames' captions by Field: "Herkunft:"
  Entry entry;                                   // the texts as shown; breaks as CR LF

  std::string& caption(Field field) { return captions[static_cast<std::size_t>(field)]; }
  const std::string& caption(Field field) const { return captions[static_cast<std::size_t>(field)]; }
};

// The captions as the main window shows them (FieldCaption), for callers without a window.
ReportSource WithStandardCaptions(ReportSource source);

std::string ExportReport(const ReportSource& source);

} // namespace enummern
