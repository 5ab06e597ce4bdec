#include "floors.h"

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

std::size_t ReaddirLoop(const std::string& directory)
{
    DIR* dir = opendir(directory.c_str());
    std::size_t count = 0;
    if (!dir)
        return 0;
    while (readdir(dir))
        ++count;
    closedir(dir);
    return count;
}

std::size_t ReaddirStatLoop(const std::string& directory)
{
    DIR* dir = opendir(directory.c_str());
    std::size_t count = 0;
    if (!dir)
        return 0;
    struct stat st {};
    while (const dirent* entry = readdir(dir)) {
        if (fstatat(dirfd(dir), entry->d_name, &st, 0) == 0)
            ++count;
    }
    closedir(dir);
    return count;
}

std::size_t RenameLoop(const std::string& directory, const std::vector<std::string>& from,
                       const std::vector<std::string>& to)
{
    std::size_t done = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::string a = directory + "/" + from[i];
        const std::string b = directory + "/" + to[i];
        if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0)
            ++done;
    }
    return done;
}
