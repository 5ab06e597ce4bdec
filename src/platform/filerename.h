// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/fileidentity.h"

#include <cerrno>
#include <functional>
#include <string>

namespace platform {

// A folder opened once for a whole run of renames: every step names its entries
// relative to it, so a folder moved away or swapped for a link to another
// folder meanwhile is not followed.
class RenameFolder {
public:
    RenameFolder() = default;
    ~RenameFolder();
    RenameFolder(const RenameFolder&) = delete;
    RenameFolder& operator=(const RenameFolder&) = delete;

    // Opens the folder at the path as it is now (links in it followed); 0 or an
    // errno value, which every Rename then answers (nothing is found in it).
    int Open(const std::string& path);
    void Close();
    bool IsOpen() const;
    // The folder the open descriptor really is (links and ".." resolved),
    // absolute, ending in its separator.
    const std::string& RealPath() const { return FRealPath; }

    // Renames the entry `from` to `to` (names without a separator) and never
    // replaces anything: EEXIST when `to` exists. Where the file system lacks
    // an exclusive rename (the first refusal of the run decides), the target is
    // first made exclusively as an empty placeholder of the entry's kind and
    // the entry is renamed over it; `beforePlaceholder` is told each name
    // before it is made, and `placeholderRefused` when it could not be made
    // (the name was taken). Two spellings of one name on a case-insensitive file system
    // go through a temporary name that `temporaryName` gives (and has recorded)
    // for the pair; an empty answer refuses with EEXIST. When the entry could
    // then be neither renamed nor put back, *stranded is the name it has now.
    // A folder on a disk whose driver would lose its contents in a rename
    // (fusefat) is refused with ENOTSUP.
    // Returns 0 or an errno value.
    int Rename(const std::string& from, const std::string& to, std::string* stranded = nullptr);

    // The identity of the entry `name`; false when nothing is there.
    bool IdentityOf(const std::string& name, FileIdentity& identity) const;

    // Removes the entry `name` when it is an empty file or an empty folder,
    // as a placeholder left by a run that was killed is; 0 or an errno value.
    int RemoveEmpty(const std::string& name);

    bool UsesPlaceholders() const { return FRoute == Route::Placeholder; }

    std::function<void(const std::string& name)> beforePlaceholder;
    std::function<void(const std::string& name)> placeholderRefused;
    std::function<std::string(const std::string& from, const std::string& to)> temporaryName;

private:
    enum class Route { Undecided, Exclusive, Placeholder };
    int Move(const std::string& from, const std::string& to);
    int ThroughPlaceholder(const std::string& from, const std::string& to);
    // Makes `name` exclusively as an empty file; 0 and its identity, or an errno value.
    int MakeEmptyFile(const std::string& name, FileIdentity& made);
    int Refused(const std::string& name);
    int ThroughTemporary(const std::string& from, const std::string& to, std::string* stranded);

    int FFd = -1;
    int FOpenError = EBADF; // what Rename answers while the folder is not open
    bool FVolatileInode = false;
    bool FFoldersLoseContents = false;
    std::string FRealPath;
    Route FRoute = Route::Undecided;
};

// Whether two names differ in letter case alone (simple Unicode folding).
bool CaseVariants(const std::string& a, const std::string& b);

// Renames oldPath to newPath (both in one folder) through a RenameFolder
// opened for this call alone; temporary names are hidden, not recorded.
// Returns 0 or an errno value.
int RenameNoReplace(const std::string& oldPath, const std::string& newPath,
                    std::string* strandedPath = nullptr);

} // namespace platform
