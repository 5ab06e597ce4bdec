// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// Whether the file system the folder lives on takes two names that differ only
// in letter case for the same entry (exFAT, FAT, usually CIFS; a case-folding
// ext4 folder; Windows). Decided once for a folder: an entry's name is looked
// up in another letter case and the two entries compared; where no entry can
// tell, by the kind of file system. False when the folder cannot be read.
bool FolderIgnoresCase(const std::string& folder);

} // namespace platform
