// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Replacements for the platform's system calls that the seam tests install with
// platform::ScopedSystemCalls: renameat2 follows a script of outcomes, lstat can
// see names without regard to ASCII case, and every call is recorded.

#include "platform/systemcalls.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace scripted {

// Outcome of one renameat2 call: Real calls the system, any other value is the
// errno the call fails with, without touching the disk.
constexpr int Real = 0;

inline std::vector<int> renameScript; // consumed call by call; Real once used up
inline std::vector<std::pair<std::string, std::string>> renameCalls;

inline int ScriptedRename(int oldDirFd, const char* oldPath, int newDirFd, const char* newPath,
                          unsigned int flags) {
    const std::size_t call = renameCalls.size();
    renameCalls.emplace_back(oldPath, newPath);
    const int outcome = call < renameScript.size() ? renameScript[call] : Real;
    if (outcome != Real) {
        errno = outcome;
        return -1;
    }
    return platform::PosixSystemCalls().renameat2(oldDirFd, oldPath, newDirFd, newPath, flags);
}

// As on a case-insensitive file system: the last component is looked up in
// lower case (the tests keep their files in lower case on disk).
inline int CaseBlindLstat(const char* path, struct stat* result) {
    std::string folded(path);
    for (std::size_t i = folded.rfind('/') + 1; i < folded.size(); ++i)
        if (folded[i] >= 'A' && folded[i] <= 'Z')
            folded[i] = static_cast<char>(folded[i] + 32);
    return platform::PosixSystemCalls().lstat(folded.c_str(), result);
}

inline int CaseBlindStatx(int dirFd, const char* path, int flags, unsigned int mask,
                          struct statx* result) {
    std::string folded(path);
    for (std::size_t i = folded.rfind('/') + 1; i < folded.size(); ++i)
        if (folded[i] >= 'A' && folded[i] <= 'Z')
            folded[i] = static_cast<char>(folded[i] + 32);
    return platform::PosixSystemCalls().statx(dirFd, folded.c_str(), flags, mask, result);
}

// A case-insensitive file system: renaming onto another spelling of an existing
// name says EEXIST; after that the script decides.
inline void InstallCaseBlind(platform::ScopedSystemCalls& guard, std::vector<int> afterFirst) {
    renameCalls.clear();
    renameScript = {EEXIST};
    renameScript.insert(renameScript.end(), afterFirst.begin(), afterFirst.end());
    guard.calls().renameat2 = ScriptedRename;
    guard.calls().lstat = CaseBlindLstat;
    guard.calls().statx = CaseBlindStatx;
}

// A file system without RENAME_NOREPLACE: every renameat2 call fails with this errno.
inline int noReplaceErrno = EINVAL;
inline int RenameWithoutNoReplace(int, const char* oldPath, int, const char* newPath,
                                  unsigned int) {
    renameCalls.emplace_back(oldPath, newPath);
    errno = noReplaceErrno;
    return -1;
}

} // namespace scripted
