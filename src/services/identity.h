#pragma once
// What the program knows about itself: where it lives and whether this is a development run.

#include <string>

namespace enummern {

namespace mExeName {
// The directory always ends in "/": "/opt/enummern" -> "/opt/enummern/", "/" stays "/".
std::string AppDir(const std::string& directory);
// AppDir + the program's file name without extension + ".": "/opt/x/enummern" -> "/opt/x/enummern."
std::string AppBase(const std::string& directory, const std::string& fileName);
// The same for the running program (from /proc/self/exe).
std::string AppDir();
std::string AppBase();
} // namespace mExeName

namespace mVBIDEchk {
// A development run reads its database from the working folder under this name: KXB.dat, KXB.idx.
inline constexpr const char* kDevRunBase = "KXB.";

// True only in a build configured as a development run (ENUMMERN_DEV_RUN); the delivered
// program answers false.
bool InIDE();
} // namespace mVBIDEchk

} // namespace enummern
