// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A directory search with the attribute rules of a Windows file search:
// the pattern is a literal directory part plus a wildcard last component,
// and entries carrying hidden, system or directory bits that the mask lacks
// are skipped by the search itself. "." and ".." are delivered as plain
// directories, never hidden or system, when the mask has the directory bit.
namespace platform {

enum FileAttribute : std::uint32_t {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faVolumeID = 0x08,
    faDirectory = 0x10,
    faArchive = 0x20,
};

struct SearchRecord {
    std::int32_t time = 0;  // last-write time, local, packed the MS-DOS way
    std::uint64_t size = 0; // bytes
    std::uint32_t attributes = 0;
    std::string name;          // UTF-8, no directory
    std::int64_t fullTime = 0; // last-write time in 100 ns units since 1970 (UTC), for sorting
};

// What the caller will read beyond the name. Reading it may cost a stat call per
// entry, so the search fetches only what is asked for; the rest stays zero.
// The hidden and directory bits are always exact, since skipping needs them.
struct SearchNeeds {
    bool readOnly = false;
    bool size = false;
    bool time = false; // both times
};

class DirectorySearch {
public:
    DirectorySearch();
    ~DirectorySearch();
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;

    // Starts the search and delivers its first entry; false when nothing is found
    // (no such directory, unreadable, or no entry matches and passes the mask).
    bool First(const std::string& pattern, std::uint32_t mask, SearchNeeds needs,
               SearchRecord& record);
    // The next entry; false when the search is exhausted.
    bool Next(SearchRecord& record);
    void Close();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
