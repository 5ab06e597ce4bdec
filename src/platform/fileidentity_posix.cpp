#include "platform/fileidentity.h"

#include <sys/stat.h>

namespace platform {

bool IdentityOf(const std::string& path, FileIdentity& identity)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return false;
    identity.device = static_cast<std::uint64_t>(st.st_dev);
    identity.inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

bool EntryExists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

} // namespace platform
