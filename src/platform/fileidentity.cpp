#include "platform/fileidentity.h"

namespace platform {

bool SameFile(const FileIdentity& recorded, const FileIdentity& now)
{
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
    const bool sameStamps = recorded.size == now.size && recorded.modifiedTime == now.modifiedTime;
    if (recorded.device == now.device && recorded.inode == now.inode)
        // A folder's size and time change with what is put in it.
        return bothBorn || sameStamps || recorded.directory;
    // Renumbered by a remount: only the stamps can tell.
    return recorded.volatileInode && now.volatileInode && sameStamps;
}

} // namespace platform
