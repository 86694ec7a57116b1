#include "db/file_trust.h"

#include <sys/stat.h>
#include <unistd.h>

namespace enummern::files {
namespace {

constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

} // namespace

TrustedOwners OwnersFor(uid_t dataOwner) {
  return {::geteuid(), dataOwner};
}

bool TrustedFolder(const std::string& folder, const TrustedOwners& owners) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !owners.Has(st.st_uid)) {
    return false;
  }
  return (st.st_mode & kOthersWrite) == 0 || (st.st_mode & S_ISVTX) != 0;
}

bool TrustedFile(const std::string& path, const TrustedOwners& owners) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && owners.Has(st.st_uid) &&
         (st.st_mode & kOthersWrite) == 0;
}

bool MayReplace(const std::string& path) {
  const std::string folder = FolderOf(path);
  // Write permission of the folder, a read-only mount and an immutable folder all count here.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return false;
  }
  struct stat dir {};
  struct stat file {};
  if (::stat(folder.c_str(), &dir) != 0) {
    return false;
  }
  if ((dir.st_mode & S_ISVTX) == 0 || ::lstat(path.c_str(), &file) != 0) {
    return true;
  }
  const uid_t user = ::geteuid();
  return user == 0 || file.st_uid == user || dir.st_uid == user;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace enummern::files
