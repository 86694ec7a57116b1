#include "db/app_error.h"

#include <cerrno>

namespace enummern {

const char* Describe(ErrorKind kind) {
  switch (kind) {
  case ErrorKind::InvalidCall:
    return "Ungültiger Prozeduraufruf oder ungültiges Argument";
  case ErrorKind::Overflow:
    return "Überlauf";
  case ErrorKind::TypeMismatch:
    return "Typen unverträglich";
  case ErrorKind::FileNotFound:
    return "Datei nicht gefunden";
  case ErrorKind::DeviceIo:
    return "Fehler beim Lesen oder Schreiben der Datei";
  case ErrorKind::DiskFull:
    return "Datenträger voll";
  case ErrorKind::InputPastEnd:
    return "Eingabe nach Dateiende";
  case ErrorKind::BadRecordNumber:
    return "Ungültige Datensatznummer";
  case ErrorKind::PermissionDenied:
    return "Zugriff verweigert";
  case ErrorKind::PathAccess:
    return "Fehler beim Zugriff auf Pfad/Datei";
  case ErrorKind::Faulty:
  case ErrorKind::IndexFaulty:
    return "Unbekannter Fehler";
  }
  return "Unbekannter Fehler";
}

AppError::AppError(ErrorKind kind) : std::runtime_error(Describe(kind)), kind_(kind) {}

AppError::AppError(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

AppError ErrorFromErrno(int err) {
  switch (err) {
  case ENOENT:
  case ENOTDIR:
    return AppError(ErrorKind::FileNotFound);
  case EACCES:
  case EPERM:
  case EROFS:
    return AppError(ErrorKind::PermissionDenied);
  case ENOSPC:
  case EDQUOT:
    return AppError(ErrorKind::DiskFull);
  case EISDIR:
  case ENAMETOOLONG:
  case ELOOP:
    return AppError(ErrorKind::PathAccess);
  default:
    return AppError(ErrorKind::DeviceIo);
  }
}

std::string MsgNoPermissionToRead(const std::string& path) {
  return "Keine Berechtigung, '" + path + "' zu lesen!";
}

std::string MsgChangedSinceStart(const std::string& path) {
  return "Datei '" + path + "' wurde seit dem Programmstart geändert!";
}

std::string MsgChangedDuringBuild(const std::string& path) {
  return "Datei '" + path + "' wurde während der Indexerstellung geändert!";
}

std::string MsgCannotRead(const std::string& path, const AppError& cause) {
  return WithCause("Kann '" + path + "' nicht lesen!", cause.what());
}

std::string MsgCannotWrite(const std::string& path, const AppError& cause) {
  return WithCause("Kann '" + path + "' nicht schreiben!", cause.what());
}

std::string WithCause(const std::string& message, const std::string& cause) {
  if (cause.empty()) {
    return message;
  }
  if (!message.ends_with('!')) {
    return message + " (" + cause + ")";
  }
  return message.substr(0, message.size() - 1) + " (" + cause + ")!";
}

} // namespace enummern
