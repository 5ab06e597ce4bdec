#include "platform/filerename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int RenameExclusive(const std::string& from, const std::string& to)
{
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

// For file systems without RENAME_NOREPLACE: a hard link never replaces anything.
int RenameByLink(const std::string& from, const std::string& to)
{
    struct stat st {};
    if (lstat(from.c_str(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EINVAL;
    if (link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (unlink(from.c_str()) != 0) {
        const int error = errno;
        unlink(to.c_str());
        return error;
    }
    return 0;
}

bool SameEntry(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Both names reach the same file (a case-insensitive file system): go through a
// free temporary name, and put the file back when the second step fails.
int RenameInPlace(const std::string& from, const std::string& to, std::string* strandedPath)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string temporary =
            DirectoryOf(from) + ".namorex-" + std::to_string(random()) + ".tmp";
        int error = RenameExclusive(from, temporary);
        if (error == EEXIST)
            continue;
        if (error != 0)
            return error;
        error = RenameExclusive(temporary, to);
        if (error == 0)
            return 0;
        if (RenameExclusive(temporary, from) != 0 && strandedPath)
            *strandedPath = temporary;
        return error;
    }
    return EEXIST;
}

} // namespace

int RenameNoReplace(const std::string& oldPath, const std::string& newPath, std::string* strandedPath)
{
    int error = RenameExclusive(oldPath, newPath);
    if (error == EINVAL || error == ENOSYS)
        error = RenameByLink(oldPath, newPath);
    else if (error == EEXIST && DirectoryOf(oldPath) == DirectoryOf(newPath) && SameEntry(oldPath, newPath))
        error = RenameInPlace(oldPath, newPath, strandedPath);
    return error;
}

} // namespace platform
