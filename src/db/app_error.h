#pragma once
// The one exception type of the program. It carries a German description in the words of a
// run-time error message; the window that reports a failure shows exactly that text.

#include <stdexcept>
#include <string>

namespace enummern {

// Error numbers follow the classic run-time numbering, so the same failure always gets
// the same number and text.
enum class ErrorKind : int {
  InvalidCall = 5,       // "Ungültiger Prozeduraufruf oder ungültiges Argument"
  Overflow = 6,          // "Überlauf"
  TypeMismatch = 13,     // "Typen unverträglich"
  FileNotFound = 53,     // "Datei nicht gefunden"
  DeviceIo = 57,         // "Fehler beim Lesen oder Schreiben der Datei"
  DiskFull = 61,         // "Datenträger voll"
  InputPastEnd = 62,     // "Eingabe nach Dateiende"
  BadRecordNumber = 63,  // "Ungültige Datensatznummer"
  PermissionDenied = 70, // "Zugriff verweigert"
  PathAccess = 75,       // "Fehler beim Zugriff auf Pfad/Datei"
  Faulty = 1000,         // a message of the program's own, given in full
  // An index that does not describe its data file where a read found it out (a line end that is
  // not where the slot says, a line 1 that is no entry line, a slot past either file's end).
  // The message is the program's own; a caller that can build the index anew does so once.
  IndexFaulty = 1001,
};

// The German description of an error number.
const char* Describe(ErrorKind kind);

class AppError : public std::runtime_error {
public:
  explicit AppError(ErrorKind kind);
  // A message of our own replaces the standard description.
  AppError(ErrorKind kind, const std::string& message);

  ErrorKind kind() const { return kind_; }

private:
  ErrorKind kind_;
};

// Maps an errno value from a failed file call to the matching error.
AppError ErrorFromErrno(int err);

// Causes that the run-time descriptions do not name, in their words.
inline constexpr const char* kLockedByOther = "Datei von einem anderen Programm gesperrt";
// "Keine Berechtigung, '…' zu lesen!"
std::string MsgNoPermissionToRead(const std::string& path);
// "Datei '…' wurde seit dem Programmstart geändert!": a file read through positions taken at the
// start is another file now.
std::string MsgChangedSinceStart(const std::string& path);
// "Datei '…' wurde während der Indexerstellung geändert!": the index of a file that changed while
// it was read would mix its old and new state.
std::string MsgChangedDuringBuild(const std::string& path);
// "Kann '…' nicht lesen (cause)!"
std::string MsgCannotRead(const std::string& path, const AppError& cause);
// "Kann '…' nicht schreiben (cause)!"
std::string MsgCannotWrite(const std::string& path, const AppError& cause);
// A message ending in "!" with the cause of the failure before it: ("Kann 'x' nicht öffnen!",
// "Datenträger voll") => "Kann 'x' nicht öffnen (Datenträger voll)!". No cause: the message.
std::string WithCause(const std::string& message, const std::string& cause);

} // namespace enummern
