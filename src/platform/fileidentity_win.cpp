// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileidentity.h"

#include "platform/widetext_win.h"

#include <windows.h>

namespace platform {

bool IdentityOf(const std::string& path, FileIdentity& identity) {
    std::wstring wide;
    if (!WideFromUtf8(path, wide) || wide.empty())
        return false;
    // Backup semantics open directories too; a reparse point (a link, a junction)
    // is opened itself, not what it leads to. Full sharing keeps nobody else out
    // for the moment the handle is open.
    const HANDLE handle = CreateFileW(
        wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    const bool ok = GetFileInformationByHandle(handle, &information) != 0;
    CloseHandle(handle);
    if (!ok)
        return false;
    const auto nanoseconds = [](const FILETIME& time) {
        const std::int64_t ticks =
            std::int64_t((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
        return ticks == 0 ? 0 : (ticks - 116444736000000000LL) * 100; // from 1601 in 100 ns steps
    };
    identity.device = information.dwVolumeSerialNumber;
    identity.inode = (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    identity.birthTime = nanoseconds(information.ftCreationTime);
    identity.modifiedTime = nanoseconds(information.ftLastWriteTime);
    identity.size = (std::uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    identity.directory = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    identity.volatileInode = false;
    return true;
}

bool EntryExists(const std::string& path) {
    std::wstring wide;
    if (!WideFromUtf8(path, wide) || wide.empty())
        return false;
    // The attributes of a link are its own, so a dangling link counts as well.
    if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    // A file the system holds open exclusively (a paging file) is there all the same.
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

// Windows gives the file index only through a handle: one open per entry.
std::vector<FileIdentity> IdentitiesIn(const std::string& directory, std::size_t count,
                                       const NameAt& nameAt) {
    std::vector<FileIdentity> identities(count);
    std::string name;
    for (std::size_t i = 0; i < count; ++i) {
        nameAt(i, name);
        if (!IdentityOf(directory + name, identities[i]))
            identities[i] = {};
    }
    return identities;
}

} // namespace platform
