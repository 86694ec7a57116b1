#pragma once
// Where the program lives, and so where its database lies.

#include "db/database_paths.h"

#include <string>

namespace enummern::paths {

// The directory always ends in "/": "/opt/enummern" -> "/opt/enummern/", "/" stays "/".
std::string AppDir(const std::string& directory);
// AppDir + the program's file name without extension + ".": "/opt/x/enummern" -> "/opt/x/enummern."
// The window program belongs to the terminal program beside it and shares its database:
// "/opt/x/enummern-window" -> "/opt/x/enummern." too.
std::string AppBase(const std::string& directory, const std::string& fileName);
// The same for the running program (from /proc/self/exe).
std::string AppDir();
std::string AppBase();

// The terminal program "enummern" hands a start without arguments to the window program
// "enummern-window" in its own folder; only the window program links Qt.
inline constexpr const char* kWindowSuffix = "-window";
// The window program beside the running program: "/opt/x/enummern" -> "/opt/x/enummern-window".
std::string WindowProgram();

// A development run reads its database from the working folder under this name: KXB.dat, KXB.idx.
inline constexpr const char* kDevRunBase = "KXB.";

// True only in a build configured as a development run (ENUMMERN_DEV_RUN); the delivered
// program answers false.
bool IsDevelopmentRun();

// The user's own folder for indexes where the program's folder takes no new file:
// $XDG_CACHE_HOME/enummern (an absolute one; else ~/.cache/enummern). Empty when neither is known.
std::string CacheFolderFor(const char* xdgCacheHome, const char* home);

// The target of a link, for the running program's own path (/proc/self/exe). Without /proc
// mounted the message says so rather than "Datei nicht gefunden".
std::string LinkTarget(const std::string& link);

// The notes on the data's sources (QUELLEN.md): beside the program in the build tree, in the
// documentation folder of an install. Empty when neither has them.
std::string SourcesNotes();

// The database the window and the terminal open: next to the program, or KXB.* in the working
// folder in a development run.
DatabasePaths ProgramDatabase();

} // namespace enummern::paths
