#include "program/program_paths.h"

#include "db/app_error.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <unistd.h>
#include <vector>

#ifndef ENUMMERN_DEV_RUN
#define ENUMMERN_DEV_RUN 0
#endif
#ifndef ENUMMERN_DOCDIR_FROM_APPDIR
#define ENUMMERN_DOCDIR_FROM_APPDIR "../../share/doc/enummern/"
#endif

namespace enummern::paths {

namespace {

// The running program's full path.
std::string ExePath() {
  return LinkTarget("/proc/self/exe");
}

} // namespace

// The link target has no size limit we could know in advance.
std::string LinkTarget(const std::string& link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (n < 0) {
      const AppError cause = ErrorFromErrno(errno);
      throw AppError(cause.kind(), "Kann den Ort des Programms nicht bestimmen: '" + link + "' fehlt (" + cause.what() +
                                       "); ist /proc eingehängt?");
    }
    if (static_cast<std::size_t>(n) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    buffer.resize(buffer.size() * 2);
  }
}

namespace {

struct ExeLocation {
  std::string directory;
  std::string fileName;
};

ExeLocation SplitExePath() {
  const std::string path = ExePath();
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    return {".", path};
  }
  // A program in the root folder: its directory is "/", not "".
  return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

std::string AppDir(const std::string& directory) {
  if (!directory.empty() && directory.back() == '/') {
    return directory;
  }
  return directory + "/";
}

std::string AppBase(const std::string& directory, const std::string& fileName) {
  // The extension runs from the last dot; a name without a dot keeps all of itself.
  const auto dot = fileName.rfind('.');
  std::string_view stem = fileName;
  stem = stem.substr(0, dot == std::string::npos ? stem.size() : dot);
  if (stem.ends_with(kWindowSuffix) && stem.size() > std::string_view(kWindowSuffix).size()) {
    stem.remove_suffix(std::string_view(kWindowSuffix).size());
  }
  return AppDir(directory) + std::string(stem) + ".";
}

std::string AppDir() {
  return AppDir(SplitExePath().directory);
}

std::string AppBase() {
  const ExeLocation exe = SplitExePath();
  return AppBase(exe.directory, exe.fileName);
}

std::string SourcesNotes() {
  const std::string dir = AppDir();
  for (const std::string& notes : {dir + "QUELLEN.md", dir + ENUMMERN_DOCDIR_FROM_APPDIR + "QUELLEN.md"}) {
    if (::access(notes.c_str(), R_OK) == 0) {
      return notes;
    }
  }
  return {};
}

std::string WindowProgram() {
  const ExeLocation exe = SplitExePath();
  return AppDir(exe.directory) + exe.fileName + kWindowSuffix;
}

bool IsDevelopmentRun() {
  return ENUMMERN_DEV_RUN != 0;
}

std::string CacheFolderFor(const char* xdgCacheHome, const char* home) {
  std::string cache;
  // A relative $XDG_CACHE_HOME is invalid and ignored, as the XDG base directories say.
  if (xdgCacheHome != nullptr && xdgCacheHome[0] == '/') {
    cache = xdgCacheHome;
  } else if (home != nullptr && home[0] == '/') {
    cache = std::string(home) + "/.cache";
  } else {
    return {};
  }
  return AppDir(cache) + "enummern";
}

DatabasePaths ProgramDatabase() {
  DatabasePaths paths = DatabasePaths::FromBase(IsDevelopmentRun() ? std::string(kDevRunBase) : AppBase());
  paths.cacheFolder = CacheFolderFor(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
  return paths;
}

} // namespace enummern::paths
