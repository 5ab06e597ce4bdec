#include "platform/foldercase.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace platform {

namespace {

// The name with every ASCII letter in the other case; false when it has none.
bool SwapAsciiCase(std::string& name) {
    bool changed = false;
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
            changed = true;
        } else if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
            changed = true;
        }
    }
    return changed;
}

// 1 when the name in the other case is the same entry, 0 when it is not, -1
// when this entry cannot tell (no letter, a file with other hard links, gone).
int Probe(int folderFd, const char* name) {
    std::string swapped = name;
    if (!SwapAsciiCase(swapped))
        return -1;
    struct stat entry {};
    if (::fstatat(folderFd, name, &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    // A second hard link could carry the swapped name on a case-sensitive disk.
    if (!S_ISDIR(entry.st_mode) && entry.st_nlink != 1)
        return -1;
    struct stat other {};
    if (::fstatat(folderFd, swapped.c_str(), &other, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : -1;
    return other.st_dev == entry.st_dev && other.st_ino == entry.st_ino ? 1 : 0;
}

// By the kind of file system, for a folder none of whose entries can tell.
// FUSE drivers differ (ntfs-3g keeps case, exfat-fuse does not), so they count
// as keeping it.
bool IgnoresCaseByKind(int folderFd) {
    struct statfs info {};
    if (::fstatfs(folderFd, &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x4d44UL:     // FAT
    case 0x2011bab0UL: // exFAT
    case 0x517bUL:     // SMB
    case 0xff534d42UL: // CIFS
    case 0xfe534d42UL: // SMB2
        return true;
    default:
        return false;
    }
}

} // namespace

bool FolderIgnoresCase(const std::string& folder) {
    const int folderFd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    const int listFd = ::dup(folderFd);
    DIR* entries = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!entries && listFd >= 0)
        ::close(listFd);
    int answer = -1;
    // A few entries are enough: nearly every name holds a letter.
    for (int tried = 0; entries && answer < 0 && tried < 256;) {
        const dirent* entry = ::readdir(entries);
        if (!entry)
            break;
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        ++tried;
        answer = Probe(folderFd, entry->d_name);
    }
    if (entries)
        ::closedir(entries);
    const bool ignores = answer >= 0 ? answer == 1 : IgnoresCaseByKind(folderFd);
    ::close(folderFd);
    return ignores;
}

} // namespace platform
