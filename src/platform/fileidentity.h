// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// What tells one file from another on this machine, whatever its name: the
// device and the inode number (the entry itself, a link is not followed); on
// Windows the volume serial number and the file index. Inode numbers are
// reused once a file is deleted, and a FUSE driver may hand out new ones after
// a remount, so the stamps beside them tell a file apart from a later one that
// got its number: the birth time where the file system keeps one, the size and
// the modification time always.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t birthTime = 0;    // nanoseconds since 1970; 0 when unknown
    std::int64_t modifiedTime = 0; // nanoseconds since 1970; 0 when unknown
    std::uint64_t size = 0;
    bool directory = false;
    // The file system numbers its files anew on every mount (FUSE).
    bool volatileInode = false;
    bool operator==(const FileIdentity&) const = default;
};

// Whether the identity was read from a file at all.
inline bool Known(const FileIdentity& identity) {
    return identity.device != 0 || identity.inode != 0;
}

// Whether `now` is the file `recorded` was taken from. Device and inode must
// agree, and so must the birth time when both know one; without a birth time
// on both sides, the size and modification time must agree (when recorded).
// On a file system that numbers its files anew on every mount, a file whose
// number changed is still the one recorded when kind, size, modification time
// and (when both know one) birth time all agree. An identity that recorded
// nothing matches nothing.
bool SameFile(const FileIdentity& recorded, const FileIdentity& now);

// False when nothing is at the path (or it cannot be reached).
bool IdentityOf(const std::string& path, FileIdentity& identity);

// The identities of many entries of one directory (the directory's path ends
// in its separator; the names are distinct and hold none), in their order; an
// entry that is not there gets an empty identity.
std::vector<FileIdentity> IdentitiesIn(const std::string& directory,
                                       const std::vector<std::string>& names);
// The same for `count` names that `nameAt` writes one at a time into a buffer
// (as they are needed, from several threads at once): a long list is not held
// twice.
using NameAt = std::function<void(std::size_t index, std::string& name)>;
std::vector<FileIdentity> IdentitiesIn(const std::string& directory, std::size_t count,
                                       const NameAt& nameAt);

#ifndef _WIN32
// The identity of the entry `name` (no link followed) in the folder open as
// `folderFd`; volatileInode is copied into it. False when nothing is there.
bool IdentityAt(int folderFd, const char* name, bool volatileInode, FileIdentity& identity);

// Whether the file system of the open entry numbers its files anew on every mount.
bool HasVolatileInodes(int fd);
#endif

// Whether any entry (file, directory, link, dangling link) sits at the path.
bool EntryExists(const std::string& path);

} // namespace platform
