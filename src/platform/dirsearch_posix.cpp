// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dirsearch.h"

#include "platform/dostime.h"
#include "platform/entryreader_posix.h"
#include "platform/systemcalls.h"
#include "platform/wildcard.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

// Searches one directory for entries that match a wildcard and a DOS attribute mask. First splits
// the pattern, opens the directory and keeps descriptor, filter, mask and needs in a State, then
// calls Next for the first match. Next pulls raw entries until Fill accepts one, and Fill judges
// the name and attributes before it fetches size and time. The State lives between calls until
// Close, a new First or the destructor drops it.
struct DirectorySearch::State {
    int fd = -1;
    std::unique_ptr<EntryReader> entries;
    std::string filter;
    std::uint32_t mask = 0;
    SearchNeeds needs;
    bool dosAttributes = false; // vfat: the kernel shows the real attribute word

    ~State() {
        entries.reset(); // stops reading before the descriptor goes
        if (fd >= 0)
            close(fd);
    }

    bool Fill(const dirent64& entry, SearchRecord& record) const;
};

namespace {

// The tests stop at the first mismatch, so name[2] is read only after two dots and never past the
// terminator.
bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The query needs a descriptor of the entry itself. An entry that cannot be opened or queried
// reports 0, which hides nothing from the search.
std::uint32_t DosAttributesOf(int dirFd, const char* name) {
    const int fd = openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::uint32_t attributes = 0;
    if (systemCalls.getFatAttributes(fd, &attributes) != 0)
        attributes = 0;
    close(fd);
    return attributes & 0x3F;
}

} // namespace

// Returns false for an entry to skip, also one that vanished since it was listed. Name and
// attributes are written to the record only on success.
bool DirectorySearch::State::Fill(const dirent64& entry, SearchRecord& record) const {
    const char* name = entry.d_name;
    if (!WildcardMatch(filter, name))
        return false;

    const int dirFd = fd;
    std::uint32_t attributes = 0;
    bool statDone = false;
    struct stat st {};

    const bool isDot = IsDotOrDotDot(name);
    if (name[0] == '.' && !isDot)
        attributes |= faHidden;

    // The type from the directory entry spares a stat call for ordinary files and directories.
    switch (entry.d_type) {
    case DT_DIR:
        attributes |= faDirectory;
        break;
    case DT_LNK:
    case DT_UNKNOWN:
        // A link counts as a directory when it points to one; unknown types need a look.
        if (fstatat(dirFd, name, &st, 0) != 0 &&
            fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false; // gone meanwhile
        // Keeps this result for the size and time below, so a link is not looked up twice.
        statDone = true;
        if (S_ISDIR(st.st_mode))
            attributes |= faDirectory;
        break;
    default:
        break;
    }

    // The real attributes replace the dot-name rule here: ".cfg" counts as hidden only if its
    // attribute word says so. The directory bit found above is kept.
    if (dosAttributes && !isDot)
        attributes = DosAttributesOf(dirFd, name) | (attributes & faDirectory);

    // The search itself skips what carries hidden, system or directory bits the mask lacks.
    if (attributes & (faHidden | faSysFile | faDirectory) & ~mask)
        return false;

    record.size = 0;
    record.time = 0;
    record.fullTime = 0;
    if (needs.readOnly || needs.size || needs.time) {
        // Falls back to the link itself when its target is missing, so a dangling link is still
        // listed.
        if (!statDone && fstatat(dirFd, name, &st, 0) != 0 &&
            fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        if (!dosAttributes && !(st.st_mode & S_IWUSR))
            attributes |= faReadOnly;
        if (!S_ISDIR(st.st_mode))
            record.size = static_cast<std::uint64_t>(st.st_size);
        record.time = PackDosTime(st.st_mtime);
        // Counts 100 ns units from 1970: 2 s and 500 ns give 20'000'005.
        record.fullTime = std::int64_t(st.st_mtim.tv_sec) * 10'000'000 + st.st_mtim.tv_nsec / 100;
    }
    record.attributes = attributes;
    record.name.assign(name);
    return true;
}

DirectorySearch::DirectorySearch() = default;
DirectorySearch::~DirectorySearch() = default;

bool DirectorySearch::First(const std::string& pattern, std::uint32_t mask, SearchNeeds needs,
                            SearchRecord& record) {
    Close();
    // The directory part is literal; only the last component is a wildcard.
    const std::size_t slash = pattern.rfind('/');
    std::string directory =
        slash == std::string::npos ? std::string(".") : pattern.substr(0, slash + 1);
    std::string filter = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    if (filter.empty())
        return false;

    auto state = std::make_unique<State>();
    state->fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (state->fd < 0)
        return false;
    state->entries = std::make_unique<EntryReader>(state->fd);
    state->filter = std::move(filter);
    state->mask = mask;
    state->needs = needs;
    struct statfs fs {};
    state->dosAttributes =
        systemCalls.fstatfs(state->fd, &fs) == 0 && fs.f_type == MSDOS_SUPER_MAGIC;
    state_ = std::move(state);
    if (Next(record))
        return true;
    // Without a match the directory is closed at once, and a later Next returns false.
    Close();
    return false;
}

bool DirectorySearch::Next(SearchRecord& record) {
    if (!state_)
        return false;
    while (const dirent64* entry = state_->entries->Next()) {
        if (state_->Fill(*entry, record))
            return true;
    }
    // The directory stays open at the end of the listing; Close releases it.
    return false;
}

void DirectorySearch::Close() {
    state_.reset();
}

} // namespace platform
