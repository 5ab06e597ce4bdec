#include "platform/filerename.h"

#include "platform/systemcalls.h"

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
    return systemCalls.renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0
               ? 0
               : errno;
}

// For file systems without RENAME_NOREPLACE: a hard link never replaces anything.
int RenameByLink(const std::string& from, const std::string& to)
{
    struct stat st {};
    if (systemCalls.lstat(from.c_str(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EINVAL;
    if (systemCalls.link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (systemCalls.unlink(from.c_str()) != 0) {
        const int error = errno;
        systemCalls.unlink(to.c_str());
        return error;
    }
    return 0;
}

bool SameEntry(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    return systemCalls.lstat(a.c_str(), &sa) == 0 && systemCalls.lstat(b.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name's part from its last dot on. The temporary name keeps it and shows no
// leading dot, so a file that has to stay there is neither hidden nor given another type.
std::string ExtensionOf(const std::string& path)
{
    const std::size_t nameStart = path.rfind('/') + 1; // 0 without a slash
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos || dot < nameStart ? std::string() : path.substr(dot);
}

// Both names reach the same file (a case-insensitive file system): go through a
// free temporary name, and put the file back when the second step fails. When
// even that fails, *stranded tells where the file now is.
int RenameInPlace(const std::string& from, const std::string& to, std::string* stranded)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string temporary =
            DirectoryOf(from) + "namorex-" + std::to_string(random()) + ExtensionOf(from);
        int error = RenameExclusive(from, temporary);
        if (error == EEXIST)
            continue;
        if (error != 0)
            return error;
        error = RenameExclusive(temporary, to);
        if (error == 0)
            return 0;
        if (RenameExclusive(temporary, from) != 0 && stranded)
            *stranded = temporary;
        return error;
    }
    return EEXIST;
}

} // namespace

int RenameNoReplace(const std::string& oldPath, const std::string& newPath, std::string* strandedPath)
{
    if (strandedPath)
        strandedPath->clear();
    int error = RenameExclusive(oldPath, newPath);
    if (error == EINVAL || error == ENOSYS)
        error = RenameByLink(oldPath, newPath);
    else if (error == EEXIST && DirectoryOf(oldPath) == DirectoryOf(newPath) && SameEntry(oldPath, newPath))
        error = RenameInPlace(oldPath, newPath, strandedPath);
    return error;
}

} // namespace platform
