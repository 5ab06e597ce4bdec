#pragma once

#include <string>

namespace platform {

// Renames oldPath to newPath and never replaces anything: fails with EEXIST
// when newPath exists. A change of letter case alone on a file system that sees
// both names as the same file is carried out in place. Returns 0 or an errno value.
// When such a rename had to go through a temporary name and could not put the
// file back, strandedPath (if given) receives the name the file now has.
int RenameNoReplace(const std::string& oldPath, const std::string& newPath, std::string* strandedPath = nullptr);

} // namespace platform
