#include "platform/fileidentity.h"

#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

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

static std::vector<FileIdentity> OneByOne(const std::string& directory,
                                          const std::vector<std::string>& names) {
    std::vector<FileIdentity> identities(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!IdentityOf(directory + names[i], identities[i]))
            identities[i] = {};
    return identities;
}

std::vector<FileIdentity> IdentitiesIn(const std::string& directory,
                                       const std::vector<std::string>& names) {
    // For a few names the pass over a large directory costs more than it saves.
    constexpr std::size_t kFewNames = 64;
    if (names.size() < kFewNames)
        return OneByOne(directory, names);
    DIR* dir = opendir(directory.c_str());
    if (!dir)
        return OneByOne(directory, names);
    struct stat st {};
    if (fstat(dirfd(dir), &st) != 0) {
        closedir(dir);
        return OneByOne(directory, names);
    }
    std::unordered_map<std::string_view, std::size_t> wanted;
    wanted.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        wanted.emplace(names[i], i);
    std::vector<FileIdentity> identities(names.size());
    while (const dirent* entry = readdir(dir)) {
        const auto found = wanted.find(entry->d_name);
        if (found != wanted.end())
            identities[found->second] = {static_cast<std::uint64_t>(st.st_dev),
                                         static_cast<std::uint64_t>(entry->d_ino)};
    }
    closedir(dir);
    // A file system whose directory entries do not carry the inode numbers
    // that stat gives (some FUSE and network ones) is found on the first few
    // entries, and then each is looked at on its own. A mount point further on
    // keeps the number of the directory it covers: it is never confused with
    // another file, an undo only misses it.
    constexpr std::size_t kChecked = 8;
    std::size_t checked = 0;
    for (std::size_t i = 0; i < names.size() && checked < kChecked; ++i) {
        if (identities[i] == FileIdentity{})
            continue;
        ++checked;
        FileIdentity single;
        if (!IdentityOf(directory + names[i], single) || !(single == identities[i]))
            return OneByOne(directory, names);
    }
    return identities;
}

bool EntryExists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

} // namespace platform
