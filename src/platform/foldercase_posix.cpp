// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/foldercase.h"

#include <cerrno>
#include <cstring>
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

// What looking an entry up in the other letter case tells.
enum class TProbe { Unknown, Keeps, Ignores, Listed };

// Unknown when this entry cannot tell (no ASCII letter, gone); Listed when the
// other-case name finds an entry whose identity does not settle it (FUSE
// drivers number entries per name; a hard link), so only the folder's listing
// can: the name is an entry of its own, or the disk ignores case.
TProbe Probe(int folderFd, const char* name, std::string& swapped) {
    swapped = name;
    if (!SwapAsciiCase(swapped))
        return TProbe::Unknown;
    struct stat entry {};
    if (::fstatat(folderFd, name, &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return TProbe::Unknown;
    struct stat other {};
    if (::fstatat(folderFd, swapped.c_str(), &other, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? TProbe::Keeps : TProbe::Unknown;
    // A second hard link could carry the other name on a disk that keeps case.
    const bool oneLink = S_ISDIR(entry.st_mode) || entry.st_nlink == 1;
    if (oneLink && other.st_dev == entry.st_dev && other.st_ino == entry.st_ino)
        return TProbe::Ignores;
    return TProbe::Listed;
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
    TProbe answer = TProbe::Unknown;
    std::string swapped;
    // A few entries are enough: nearly every name holds a letter.
    for (int tried = 0; entries && answer == TProbe::Unknown && tried < 256;) {
        const dirent* entry = ::readdir(entries);
        if (!entry)
            break;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        ++tried;
        answer = Probe(folderFd, entry->d_name, swapped);
    }
    if (answer == TProbe::Listed) {
        // The other-case name leads somewhere: ignoring case unless the folder
        // lists an entry of exactly that name.
        answer = TProbe::Ignores;
        ::rewinddir(entries);
        while (const dirent* entry = ::readdir(entries))
            if (swapped == entry->d_name) {
                answer = TProbe::Keeps;
                break;
            }
    }
    if (entries)
        ::closedir(entries);
    const bool ignores =
        answer == TProbe::Unknown ? IgnoresCaseByKind(folderFd) : answer == TProbe::Ignores;
    ::close(folderFd);
    return ignores;
}

} // namespace platform
