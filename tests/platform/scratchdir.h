// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Real files for the platform tests. Paths are UTF-8 with "/" separators,
// which both systems accept.
namespace scratch {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; } // ends in "/"
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::optional<std::string> ReadFile(const std::string& path);
void MakeDirectory(const std::string& path);
// The names in a directory as the system spells them, "." and ".." left out, sorted.
std::vector<std::string> EntriesOf(const std::string& directory);
void SetLastWriteTime(const std::string& path, std::int64_t unixSeconds);
// Grows the file to the size without writing data (sparse where the disk allows).
void SetSize(const std::string& path, std::uint64_t size);
void MakeReadOnly(const std::string& path);
// A second name for the file.
void MakeHardLink(const std::string& existing, const std::string& link);
// False when the system does not let this process make symbolic links
// (Windows without developer mode or the privilege; wine).
bool MakeSymbolicLink(const std::string& target, const std::string& link);
// Whether the entry lets in its owner alone: no permission bits for group and
// others; on Windows no entry in its access list allows anyone but the current
// user (and the system itself).
bool OwnerOnly(const std::string& path);
// Makes local time equal UTC for this process, or tells that it does not and
// cannot (Windows takes the zone from the system; the test command sets UTC).
bool LocalTimeIsUtc();

#ifdef _WIN32
void SetAttributes(const std::string& path, std::uint32_t attributes);
std::uint32_t AttributesOf(const std::string& path);
#endif

} // namespace scratch
