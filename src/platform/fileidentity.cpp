// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileidentity.h"

namespace platform {

std::vector<FileIdentity> IdentitiesIn(const std::string& directory,
                                       const std::vector<std::string>& names) {
    return IdentitiesIn(directory, names.size(),
                        [&names](std::size_t i, std::string& name) { name = names[i]; });
}

bool SameFile(const FileIdentity& recorded, const FileIdentity& now) {
    if (!Known(recorded) || !Known(now))
        return false;
    const bool stamped = recorded.modifiedTime != 0;
    // A record from before the stamps were kept: device and inode alone.
    if (!stamped)
        return recorded.device == now.device && recorded.inode == now.inode;
    if (recorded.directory != now.directory)
        return false;
    const bool bothBorn = recorded.birthTime != 0 && now.birthTime != 0;
    if (bothBorn && recorded.birthTime != now.birthTime)
        return false;
    // FUSE drivers for FAT and exFAT may give a fresh file's time at first
    // exactly and later as the disk keeps it, in steps of 2 seconds.
    const std::int64_t step = recorded.volatileInode ? 2000000000 : 0;
    const std::int64_t apart = recorded.modifiedTime > now.modifiedTime
                                   ? recorded.modifiedTime - now.modifiedTime
                                   : now.modifiedTime - recorded.modifiedTime;
    const bool sameStamps = recorded.size == now.size && apart <= step;
    if (recorded.device == now.device && recorded.inode == now.inode)
        // A folder's size and time change with what is put in it.
        return bothBorn || sameStamps || recorded.directory;
    // Renumbered by a remount: only the stamps can tell.
    return recorded.volatileInode && now.volatileInode && sameStamps;
}

} // namespace platform
