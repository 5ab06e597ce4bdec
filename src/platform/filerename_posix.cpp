// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filerename.h"

#include "platform/systemcalls.h"
#include "platform/unicodecase.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool SameNumbers(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode;
}

// The next code point of UTF-8 text; a byte that starts no valid sequence stands for itself.
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    if (length <= 1 || at + std::size_t(length) > text.size()) {
        ++at;
        return lead;
    }
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + std::size_t(i)) & 0xC0) != 0x80) {
            ++at;
            return lead;
        }
        c = (c << 6) | (byte(at + std::size_t(i)) & 0x3F);
    }
    at += std::size_t(length);
    return c;
}

std::string HiddenTemporary(const std::string& name) {
    static std::random_device random;
    const std::size_t dot = name.rfind('.');
    const std::string extension =
        dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    char text[32];
    std::snprintf(text, sizeof text, "%08x%08x", unsigned(random()), unsigned(random()));
    return ".namorex-" + std::string(text) + extension;
}

// The type of the file system mounted with this device, as /proc/self/mountinfo gives it.
std::string MountTypeOf(int fd) {
    struct statx st {};
    if (systemCalls.statx(fd, "", AT_EMPTY_PATH, STATX_TYPE, &st) != 0)
        return {};
    const std::string device =
        std::to_string(st.stx_dev_major) + ':' + std::to_string(st.stx_dev_minor);
    std::FILE* mounts = std::fopen("/proc/self/mountinfo", "re");
    if (!mounts)
        return {};
    std::string type;
    char line[4096];
    while (std::fgets(line, sizeof line, mounts)) {
        // id parent major:minor root point options... - type source options
        const std::string text(line);
        std::size_t field = text.find(' ');
        field = field == std::string::npos ? field : text.find(' ', field + 1);
        if (field == std::string::npos ||
            text.compare(field + 1, device.size() + 1, device + ' ') != 0)
            continue;
        const std::size_t dash = text.find(" - ");
        if (dash != std::string::npos)
            type = text.substr(dash + 3, text.find(' ', dash + 3) - (dash + 3));
    }
    std::fclose(mounts);
    return type;
}

} // namespace

bool CaseVariants(const std::string& a, const std::string& b) {
    if (a == b)
        return false;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (SimpleFold(NextCodePoint(a, i)) != SimpleFold(NextCodePoint(b, j)))
            return false;
    return i == a.size() && j == b.size();
}

RenameFolder::~RenameFolder() {
    Close();
}

int RenameFolder::Open(const std::string& path) {
    Close();
    // A path descriptor: renaming needs no right to read the folder's list.
    FFd = ::open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (FFd < 0)
        return FOpenError = errno;
    char real[PATH_MAX + 1];
    const std::string self = "/proc/self/fd/" + std::to_string(FFd);
    const ssize_t length = ::readlink(self.c_str(), real, PATH_MAX);
    if (length > 0 && real[0] == '/') {
        FRealPath.assign(real, std::size_t(length));
    } else {
        char* resolved = ::realpath(path.empty() ? "." : path.c_str(), nullptr);
        FRealPath = resolved ? resolved : path;
        std::free(resolved);
    }
    if (FRealPath.empty() || FRealPath.back() != '/')
        FRealPath += '/';
    FVolatileInode = HasVolatileInodes(FFd);
    // fusefat moves a folder's entry but not what it holds: the files in it are lost.
    FFoldersLoseContents = FVolatileInode && MountTypeOf(FFd) == "fuse.fusefat";
    FRoute = Route::Undecided;
    return 0;
}

void RenameFolder::Close() {
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

bool RenameFolder::IsOpen() const {
    return FFd >= 0;
}

bool RenameFolder::IdentityOf(const std::string& name, FileIdentity& identity) const {
    return FFd >= 0 && IdentityAt(FFd, name.c_str(), FVolatileInode, identity);
}

int RenameFolder::Rename(const std::string& from, const std::string& to, std::string* stranded) {
    if (stranded)
        stranded->clear();
    if (FFd < 0)
        return FOpenError;
    const int error = Move(from, to);
    if (error != EEXIST)
        return error;
    // Another spelling of the same name on a file system that ignores case. A
    // FUSE driver may number the two spellings apart, so spellings alone say
    // it; were they two files after all, the temporary route finds the name
    // taken and puts the entry back.
    FileIdentity source, target;
    if (CaseVariants(from, to) ||
        (IdentityOf(from, source) && IdentityOf(to, target) && SameNumbers(source, target)))
        return ThroughTemporary(from, to, stranded);
    return error;
}

int RenameFolder::Move(const std::string& from, const std::string& to) {
    if (FRoute != Route::Placeholder) {
        if (systemCalls.renameat2(FFd, from.c_str(), FFd, to.c_str(), RENAME_NOREPLACE) == 0) {
            FRoute = Route::Exclusive;
            return 0;
        }
        const int error = errno;
        if (FRoute == Route::Exclusive)
            return error;
        if (error == EINVAL || error == ENOSYS) {
            FRoute = Route::Placeholder; // no exclusive rename on this file system
        } else if (error == EPERM) {
            // Also a plain refusal: the placeholder route decides only when it works.
            const int placed = ThroughPlaceholder(from, to);
            if (placed == 0)
                FRoute = Route::Placeholder;
            return placed == 0 ? 0 : error;
        } else {
            return error;
        }
    }
    return ThroughPlaceholder(from, to);
}

int RenameFolder::Refused(const std::string& name) {
    const int error = errno;
    if (placeholderRefused)
        placeholderRefused(name);
    return error;
}

int RenameFolder::ThroughPlaceholder(const std::string& from, const std::string& to) {
    FileIdentity source;
    if (!IdentityOf(from, source))
        return errno;
    if (source.directory && FFoldersLoseContents)
        return ENOTSUP;
    if (beforePlaceholder)
        beforePlaceholder(to);
    FileIdentity placeholder;
    if (source.directory) {
        if (systemCalls.mkdirat(FFd, to.c_str(), 0700) != 0)
            return Refused(to);
        if (!IdentityOf(to, placeholder))
            return EEXIST;
    } else if (const int error = MakeEmptyFile(to, placeholder)) {
        return error;
    }
    // Only our own empty placeholder is ever replaced: an entry another program
    // put in its place meanwhile is left as it is.
    FileIdentity now;
    if (!IdentityOf(to, now) || !SameNumbers(now, placeholder) || (!now.directory && now.size != 0))
        return EEXIST;
    if (systemCalls.renameat(FFd, from.c_str(), FFd, to.c_str()) == 0)
        return 0;
    const int error = errno;
    if (!IdentityOf(to, now) || !SameNumbers(now, placeholder) || RemoveEmpty(to) != 0)
        return error;
    // Some drivers (fusefat) move no folder over an empty one. A folder then
    // goes to the freed name plainly: what could appear there meanwhile is a
    // file, which a folder's rename refuses, or an empty folder.
    if (source.directory &&
        (error == EPERM || error == EINVAL || error == EEXIST || error == ENOTEMPTY))
        return systemCalls.renameat(FFd, from.c_str(), FFd, to.c_str()) == 0 ? 0 : errno;
    return error;
}

int RenameFolder::MakeEmptyFile(const std::string& name, FileIdentity& made) {
    if (FVolatileInode) {
        // A FUSE driver counts a file open until the close reaches it, which may
        // be after the rename over it; it then keeps the file under a hidden
        // name. So the placeholder is made without being opened, unless the
        // driver makes files only by opening them.
        if (systemCalls.mknodat(FFd, name.c_str(), S_IFREG | 0600, 0) == 0)
            return IdentityOf(name, made) ? 0 : EEXIST;
        if (errno != ENOSYS && errno != EOPNOTSUPP)
            return Refused(name);
    }
    const int fd = systemCalls.openat(FFd, name.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Refused(name);
    // Known by the descriptor that made it, not by whatever has its name by now.
    const bool known = IdentityAt(fd, "", FVolatileInode, made);
    ::close(fd);
    return known ? 0 : EIO;
}

int RenameFolder::ThroughTemporary(const std::string& from, const std::string& to,
                                   std::string* stranded) {
    const std::string temporary = temporaryName            ? temporaryName(from, to)
                                  : CaseVariants(from, to) ? HiddenTemporary(from)
                                                           : std::string();
    // Two names of one file that differ by more than case are hard links: a
    // separate name, which a rename never replaces.
    if (temporary.empty())
        return EEXIST;
    int error = Move(from, temporary);
    if (error != 0)
        return error;
    error = Move(temporary, to);
    if (error == 0)
        return 0;
    if (Move(temporary, from) != 0 && stranded)
        *stranded = temporary;
    return error;
}

int RenameFolder::RemoveEmpty(const std::string& name) {
    FileIdentity entry;
    if (!IdentityOf(name, entry))
        return errno;
    if (entry.directory)
        return systemCalls.unlinkat(FFd, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
    struct statx st {};
    if (systemCalls.statx(FFd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_SIZE, &st) !=
        0)
        return errno;
    if (!S_ISREG(st.stx_mode) || st.stx_size != 0)
        return ENOTEMPTY;
    return systemCalls.unlinkat(FFd, name.c_str(), 0) == 0 ? 0 : errno;
}

int RenameNoReplace(const std::string& oldPath, const std::string& newPath,
                    std::string* strandedPath) {
    if (strandedPath)
        strandedPath->clear();
    const std::size_t oldSlash = oldPath.rfind('/');
    const std::size_t newSlash = newPath.rfind('/');
    const std::string folder =
        oldSlash == std::string::npos ? std::string() : oldPath.substr(0, oldSlash + 1);
    if (newSlash != oldSlash || newPath.compare(0, folder.size(), folder) != 0) {
        // Another folder: only an exclusive rename, never a placeholder there.
        return systemCalls.renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(),
                                     RENAME_NOREPLACE) == 0
                   ? 0
                   : errno;
    }
    RenameFolder opened;
    if (const int error = opened.Open(folder.empty() ? "." : folder))
        return error;
    std::string stranded;
    const int error =
        opened.Rename(oldPath.substr(folder.size()), newPath.substr(folder.size()), &stranded);
    if (!stranded.empty() && strandedPath)
        *strandedPath = folder + stranded;
    return error;
}

} // namespace platform
