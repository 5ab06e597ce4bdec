#pragma once

#include <cstdint>
#include <string>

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

// Whether any entry (file, directory, link, dangling link) sits at the path.
bool EntryExists(const std::string& path);

} // namespace platform
