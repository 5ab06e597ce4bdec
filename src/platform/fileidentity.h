#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What tells one file from another on this machine, whatever its name: the
// device and the inode number (the entry itself, a link is not followed); on
// Windows the volume serial number and the file index.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// False when nothing is at the path (or it cannot be reached).
bool IdentityOf(const std::string& path, FileIdentity& identity);

// The identities of many entries of one directory (the directory's path ends
// in its separator; the names are distinct and hold none), in their order; an entry that
// is not there gets an empty identity. The same as IdentityOf for each, where
// the system allows it for less: on POSIX one pass over the directory gives
// every inode number, where a stat per entry would cost about as much as the
// rename it records.
std::vector<FileIdentity> IdentitiesIn(const std::string& directory,
                                       const std::vector<std::string>& names);

// Whether any entry (file, directory, link, dangling link) sits at the path.
bool EntryExists(const std::string& path);

} // namespace platform
