#pragma once
// Whether an index file, or a folder that holds one, may be believed. An index decides what the
// program tells its user (a warning on a label, an entry's health effects), so one that another
// user could have written is not read, as ssh treats its keys: the file and its folder must
// belong to someone the user trusts already, and nobody else may write them. A link does not
// count as what it points at.

#include <string>
#include <sys/types.h>

namespace enummern::files {

// Whom the user trusts already: themself, root, and the owner of the data file, who decides
// what the program says anyway.
struct TrustedOwners {
  uid_t user = 0;
  uid_t dataOwner = 0;
  bool Has(uid_t owner) const { return owner == user || owner == 0 || owner == dataOwner; }
};
TrustedOwners OwnersFor(uid_t dataOwner);

// A folder (not a link to one) of a trusted owner that nobody else can write, or whose sticky
// bit keeps others from renaming or removing what is not theirs ("/tmp").
bool TrustedFolder(const std::string& folder, const TrustedOwners& owners);
// A plain file (not a link) of a trusted owner that neither group nor others may write.
bool TrustedFile(const std::string& path, const TrustedOwners& owners);

// Whether this user can put a new file at `path` in place of what is there: the folder takes a
// new file, and a sticky folder lets the user replace the file that is there (their own, or
// any for the folder's owner and root). A guess: a write can still fail, and is then handled.
bool MayReplace(const std::string& path);

// "/a/b/c.idx" -> "/a/b"; "c.idx" -> "."; "/c.idx" -> "/".
std::string FolderOf(const std::string& path);

} // namespace enummern::files
