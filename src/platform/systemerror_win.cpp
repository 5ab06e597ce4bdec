// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/systemerror_win.h"

#include <cerrno>
#include <windows.h>

namespace platform {

// Translates Windows error codes into errno values through one switch, and LastErrno feeds it the
// calling thread's last error. Several codes share one errno, so the original code cannot be
// recovered from the result.
int ErrnoOfWindowsError(unsigned long error) {
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_CURRENT_DIRECTORY:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    // ERROR_SUCCESS ends here as well: a caller that asks when no error was set gets EIO, not 0.
    default:
        return EIO;
    }
}

// Any later API call may overwrite the thread's last error, so ask right after the failing call,
// before cleaning up.
int LastErrno() {
    return ErrnoOfWindowsError(GetLastError());
}

} // namespace platform
