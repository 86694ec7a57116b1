#pragma once
// The plain-text report of the entry on display: thirty lines, each ending in CR LF, plus
// one more for every line break inside a field. Windows-1252 texts.

#include <string>

namespace enummern {

struct ReportSource {
  std::string title;                                        // the window title, with its outer blanks
  std::string captionName;                                  // "Bezeichnung:"
  std::string captionOrigin;                                // "Herkunft:"
  std::string captionUse;                                   // "Verwendung:"
  std::string captionProducts;                              // "Hauptsächliche Produkte:"
  std::string captionEffects;                               // "Gesundheitliche Auswirkungen:"
  std::string number, name, origin, use, products, effects; // as shown; breaks as CR LF
};

// The captions as the main window shows them (FieldCaption), for callers without a window.
ReportSource WithStandardCaptions(ReportSource source);

std::string ExportReport(const ReportSource& source);

} // namespace enummern
