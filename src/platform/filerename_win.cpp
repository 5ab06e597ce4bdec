#include "platform/filerename.h"

#include "platform/systemerror_win.h"
#include "platform/widetext_win.h"

#include <cerrno>
#include <random>
#include <windows.h>

namespace platform {

namespace {

int MoveExclusive(const std::wstring& from, const std::wstring& to) {
    // Without MOVEFILE_REPLACE_EXISTING an existing target fails; without
    // MOVEFILE_COPY_ALLOWED nothing is copied to another volume.
    return MoveFileExW(from.c_str(), to.c_str(), 0) ? 0 : LastErrno();
}

std::size_t LeafStart(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"/\\");
    return separator == std::wstring::npos ? 0 : separator + 1;
}

// Same directory text and names that differ in letter case alone.
bool IsCaseOnlyChange(const std::wstring& from, const std::wstring& to) {
    const std::size_t leaf = LeafStart(from);
    if (leaf != LeafStart(to) || from.compare(0, leaf, to, 0, leaf) != 0 || from == to)
        return false;
    return CompareStringOrdinal(from.c_str() + leaf, -1, to.c_str() + leaf, -1, TRUE) == CSTR_EQUAL;
}

// The name as the file system stores it.
bool StoredNameIs(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    const HANDLE handle =
        FindFirstFileExW(path.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    FindClose(handle);
    return path.compare(LeafStart(path), std::wstring::npos, data.cFileName) == 0;
}

// Some file systems report a change of letter case alone as done and keep the old
// spelling (wine on a case-sensitive disk does): go through a free temporary name,
// and put the file back when the second step fails.
int RenameThroughTemporary(const std::wstring& from, const std::wstring& to,
                           std::string* strandedPath) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::wstring temporary =
            from.substr(0, LeafStart(from)) + L".namorex-" + std::to_wstring(random()) + L".tmp";
        int error = MoveExclusive(from, temporary);
        if (error == EEXIST)
            continue;
        if (error != 0)
            return error;
        error = MoveExclusive(temporary, to);
        if (error == 0)
            return 0;
        if (MoveExclusive(temporary, from) != 0 && strandedPath)
            Utf8FromWide(temporary.c_str(), *strandedPath);
        return error;
    }
    return EEXIST;
}

} // namespace

int RenameNoReplace(const std::string& oldPath, const std::string& newPath,
                    std::string* strandedPath) {
    std::wstring from, to;
    if (!WideFromUtf8(oldPath, from) || !WideFromUtf8(newPath, to) || from.empty() || to.empty())
        return EINVAL;
    const int error = MoveExclusive(from, to);
    if (error != 0 || !IsCaseOnlyChange(from, to) || StoredNameIs(to))
        return error;
    // Reported as done but the old spelling stayed; the file answers to either spelling.
    return RenameThroughTemporary(from, to, strandedPath);
}

} // namespace platform
