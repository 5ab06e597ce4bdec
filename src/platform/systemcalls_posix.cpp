// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/systemcalls.h"

#include <cstdio>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {

namespace {

// Gathers the Linux and C library file calls into one table, handed out as a shared constant or as
// a changeable global copy. ioctl and openat take variable arguments, so wrappers give them fixed
// signatures.
int GetFatAttributes(int fd, std::uint32_t* attributes) {
    return ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, attributes);
}

int OpenAt(int dirFd, const char* path, int flags, mode_t mode) {
    return ::openat(dirFd, path, flags, mode);
}

const SystemCalls posixCalls{
    ::renameat2,      ::link,  ::unlink,    ::lstat,   ::fstatfs,
    GetFatAttributes, OpenAt,  ::renameat,  ::mkdirat, ::mknodat,
    ::unlinkat,       ::statx, ::fdatasync, ::fsync,   std::rename,
};

} // namespace

const SystemCalls& PosixSystemCalls() {
    return posixCalls;
}

// A copy, so replacing an entry here leaves what PosixSystemCalls returns unchanged.
SystemCalls systemCalls = posixCalls;

} // namespace platform
