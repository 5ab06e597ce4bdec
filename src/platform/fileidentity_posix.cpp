// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileidentity.h"

#include "platform/parallelruns.h"
#include "platform/systemcalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr long kFuseMagic = 0x65735546;

// Looking up entries of one folder scales across cores (a lookup takes no lock
// of the folder), so a long list is shared among a few threads, each with a
// run of names of at least this many.
constexpr std::size_t kNamesPerThread = 4096;
constexpr std::size_t kMostThreads = 14;

void IdentitiesOfRun(int fd, bool volatileInode, const NameAt& nameAt, std::size_t begin,
                     std::size_t end, std::vector<FileIdentity>& identities) {
    std::string name;
    for (std::size_t i = begin; i < end; ++i) {
        nameAt(i, name);
        if (!IdentityAt(fd, name.c_str(), volatileInode, identities[i]))
            identities[i] = {};
    }
}

std::int64_t Nanoseconds(const struct statx_timestamp& time) {
    return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

bool IdentityAt(int folderFd, const char* name, bool volatileInode, FileIdentity& identity) {
    struct statx st {};
    // An empty name is the open entry itself.
    const int flags = AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT | (*name ? 0 : AT_EMPTY_PATH);
    if (systemCalls.statx(folderFd, name, flags,
                          STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME,
                          &st) != 0)
        return false;
    identity.device = (std::uint64_t(st.stx_dev_major) << 32) | st.stx_dev_minor;
    identity.inode = st.stx_ino;
    identity.size = st.stx_size;
    identity.modifiedTime = Nanoseconds(st.stx_mtime);
    // A time of 0 reads as "unknown": a file stamped at the very epoch loses only that check.
    identity.birthTime = (st.stx_mask & STATX_BTIME) ? Nanoseconds(st.stx_btime) : 0;
    identity.directory = S_ISDIR(st.stx_mode);
    identity.volatileInode = volatileInode;
    return true;
}

bool HasVolatileInodes(int fd) {
    struct statfs fs {};
    return systemCalls.fstatfs(fd, &fs) == 0 && long(fs.f_type) == kFuseMagic;
}

bool IdentityOf(const std::string& path, FileIdentity& identity) {
    if (path.empty())
        return false;
    // The folder is looked at for its file system, the entry itself for the rest.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        return false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool found = IdentityAt(fd, name.c_str(), HasVolatileInodes(fd), identity);
    ::close(fd);
    return found;
}

std::vector<FileIdentity> IdentitiesIn(const std::string& directory, std::size_t count,
                                       const NameAt& nameAt) {
    std::vector<FileIdentity> identities(count);
    const int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return identities;
    const bool volatileInode = HasVolatileInodes(fd);
    ForEachRun(count, kNamesPerThread, kMostThreads, [&](std::size_t begin, std::size_t end) {
        // Each piece looks its names up from a descriptor of its own: threads
        // that share one all count their uses of it in one place.
        const int own = ::openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        IdentitiesOfRun(own >= 0 ? own : fd, volatileInode, nameAt, begin, end, identities);
        if (own >= 0)
            ::close(own);
    });
    ::close(fd);
    return identities;
}

bool EntryExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

} // namespace platform
