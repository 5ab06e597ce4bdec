#pragma once

#include <string>

namespace platform {

// Renames oldPath to newPath and never replaces anything: fails with EEXIST
// when newPath exists. A change of letter case alone on a file system that sees
// both names as the same file is carried out in place, through a temporary name;
// when the file can then be neither renamed nor put back, *strandedPath (if
// given) receives the path where it now sits. Returns 0 or an errno value.
int RenameNoReplace(const std::string& oldPath, const std::string& newPath, std::string* strandedPath = nullptr);

} // namespace platform
