#pragma once
// Who the program is: the texts of its title bar and About window, and the names its settings
// are stored under. The build sets them in one place (src/program/CMakeLists.txt).

#include <string>
#include <string_view>

namespace enummern {

struct ProgramIdentity {
  std::string title;           // the window title, with a blank at each end
  std::string vendor;          // the settings' application name
  std::string settingsSection; // the settings' section name
  std::string version;         // "2.10"
  std::string date;            // the release date on the About window
  std::string copyright;
  std::string mail;
  std::string page;
};

// This build's identity. Windows-1252 texts.
const ProgramIdentity& Identity();

// When the data were last checked against their sources ("Dezember 2026"), from the line
// "Stand: …" of the notes on the sources (data/QUELLEN.md); UTF-8, empty without the notes.
std::string_view DataStand();

} // namespace enummern
