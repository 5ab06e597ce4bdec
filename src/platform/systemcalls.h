// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system calls that renaming and the directory search make through a table,
// so that a test can put a failure or another file system's answer in place of
// one call for the length of a test. POSIX only.

#include <cstdint>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/vfs.h>

namespace platform {

struct SystemCalls {
    int (*renameat2)(int oldDirFd, const char* oldPath, int newDirFd, const char* newPath,
                     unsigned int flags);
    int (*link)(const char* oldPath, const char* newPath);
    int (*unlink)(const char* path);
    int (*lstat)(const char* path, struct stat* result);
    int (*fstatfs)(int fd, struct statfs* result);
    // FAT_IOCTL_GET_ATTRIBUTES on an open entry.
    int (*getFatAttributes)(int fd, std::uint32_t* attributes);

    // Renaming relative to a folder descriptor, and the placeholder route.
    int (*openat)(int dirFd, const char* path, int flags, mode_t mode);
    // A plain rename, that replaces its target: only ever over our own placeholder.
    int (*renameat)(int oldDirFd, const char* oldPath, int newDirFd, const char* newPath);
    int (*mkdirat)(int dirFd, const char* path, mode_t mode);
    int (*mknodat)(int dirFd, const char* path, mode_t mode, dev_t device);
    int (*unlinkat)(int dirFd, const char* path, int flags);
    int (*statx)(int dirFd, const char* path, int flags, unsigned int mask, struct statx* result);
    // The journal's way to the disk: a file's data flushed, a directory
    // flushed, and a file put in place of another.
    int (*fdatasync)(int fd);
    int (*fsync)(int fd);
    int (*rename)(const char* oldPath, const char* newPath);
};

// The operating system's own calls.
const SystemCalls& PosixSystemCalls();

// The table every platform call goes through; the operating system's calls
// unless a test has replaced some.
extern SystemCalls systemCalls;

// Replaces calls in the table for its own lifetime and restores them all at the end.
class ScopedSystemCalls {
public:
    ScopedSystemCalls() : saved_(systemCalls) {}
    ~ScopedSystemCalls() { systemCalls = saved_; }
    ScopedSystemCalls(const ScopedSystemCalls&) = delete;
    ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

    SystemCalls& calls() { return systemCalls; }

private:
    SystemCalls saved_;
};

} // namespace platform
