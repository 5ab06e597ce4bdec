// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/foldercase.h"

namespace platform {

// NTFS and FAT ignore letter case on Windows unless a folder is explicitly
// made case-sensitive, which desktop users do not meet.
bool FolderIgnoresCase(const std::string& /*folder*/) {
    return true;
}

} // namespace platform
