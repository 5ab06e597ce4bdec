// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filerename.h"

#include "platform/systemerror_win.h"
#include "platform/widetext_win.h"

#include <cerrno>
#include <random>
#include <windows.h>

namespace platform {

namespace {

// Renames on Windows without replacing an existing target, reporting results as errno values with
// 0 for success. Renames by path and renames inside an opened folder both end in RenameWithin,
// which tries one direct move and takes the detour through a temporary name only when a change of
// letter case did not reach the disk. RenameFolder holds no system handle between calls: Open
// resolves the folder to FRealPath, ending in a separator, and the other methods put entry names
// straight after it.
int MoveExclusive(const std::wstring& from, const std::wstring& to) {
    // Without MOVEFILE_REPLACE_EXISTING an existing target fails; without
    // MOVEFILE_COPY_ALLOWED nothing is copied to another volume.
    return MoveFileExW(from.c_str(), to.c_str(), 0) ? 0 : LastErrno();
}

// Either slash counts as a separator: C:\a\b.txt gives 5, a bare name gives 0. The text before
// this index is therefore the folder with its separator, or empty, and a leaf name can be appended
// directly.
std::size_t LeafStart(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"/\\");
    return separator == std::wstring::npos ? 0 : separator + 1;
}

// Same directory text and names that differ in letter case alone.
bool IsCaseOnlyChange(const std::wstring& from, const std::wstring& to) {
    const std::size_t leaf = LeafStart(from);
    // The folder parts must match exactly, so a path whose folder is spelled in another case does
    // not count. Identical paths are excluded too, as they ask for no change.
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
    // The search can match either spelling, so finding an entry proves nothing yet. cFileName
    // carries the stored spelling: looking up Photo.jpg may return photo.jpg, and this exact
    // comparison is then false.
    return path.compare(LeafStart(path), std::wstring::npos, data.cFileName) == 0;
}

// Some file systems report a change of letter case alone as done and keep the old
// spelling (wine on a case-sensitive disk does): go through a free temporary name,
// and put the file back when the second step fails.
int RenameThroughTemporary(const std::wstring& from, const std::wstring& to,
                           const std::wstring& given, std::string* strandedPath) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::wstring temporary = given.empty()
                                           ? from.substr(0, LeafStart(from)) + L".namorex-" +
                                                 std::to_wstring(random()) + L".tmp"
                                           : from.substr(0, LeafStart(from)) + given;
        int error = MoveExclusive(from, temporary);
        // Only a random name is worth another try, since the next round draws a new number. A
        // given name would collide again, so its error is returned. Nothing has moved at this
        // point.
        if (error == EEXIST && given.empty())
            continue;
        if (error != 0)
            return error;
        error = MoveExclusive(temporary, to);
        if (error == 0)
            return 0;
        // The caller gets the error of the second move even when the file was put back.
        // strandedPath is filled only if that fails as well and the file still has its temporary
        // name.
        if (MoveExclusive(temporary, from) != 0 && strandedPath)
            Utf8FromWide(temporary.c_str(), *strandedPath);
        return error;
    }
    return EEXIST;
}

int RenameWithin(const std::string& oldPath, const std::string& newPath,
                 const std::string& temporary, std::string* strandedPath) {
    std::wstring from, to, given;
    if (!WideFromUtf8(oldPath, from) || !WideFromUtf8(newPath, to) ||
        !WideFromUtf8(temporary, given) || from.empty() || to.empty())
        return EINVAL;
    const int error = MoveExclusive(from, to);
    if (error != 0 || !IsCaseOnlyChange(from, to) || StoredNameIs(to))
        return error;
    // Reported as done but the old spelling stayed; the file answers to either spelling.
    return RenameThroughTemporary(from, to, given, strandedPath);
}

} // namespace

bool CaseVariants(const std::string& a, const std::string& b) {
    std::wstring wa, wb;
    return a != b && WideFromUtf8(a, wa) && WideFromUtf8(b, wb) &&
           CompareStringOrdinal(wa.c_str(), -1, wb.c_str(), -1, TRUE) == CSTR_EQUAL;
}

int RenameNoReplace(const std::string& oldPath, const std::string& newPath,
                    std::string* strandedPath) {
    if (strandedPath)
        strandedPath->clear();
    return RenameWithin(oldPath, newPath, std::string(), strandedPath);
}

// Windows renames without replacing everywhere: no placeholders. The folder is
// kept by its path; a folder in use cannot be moved away on Windows anyway
// while a handle to it is open.
RenameFolder::~RenameFolder() {
    Close();
}

int RenameFolder::Open(const std::string& path) {
    Close();
    std::wstring wide;
    // The failure is kept in FOpenError as well as returned, because Rename answers with it while
    // the folder is not open.
    if (!WideFromUtf8(path.empty() ? std::string(".") : path, wide))
        return FOpenError = EINVAL;
    // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS. The handle serves just
    // to resolve the path and is closed right after.
    const HANDLE handle = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FOpenError = LastErrno();
    wchar_t real[32768];
    const DWORD length = GetFinalPathNameByHandleW(handle, real, 32768, FILE_NAME_NORMALIZED);
    CloseHandle(handle);
    FRealPath.clear();
    // Zero means failure, and a buffer that is too small yields the size needed instead of a text
    // length. Both leave FRealPath empty, so the path as given is used.
    if (length > 0 && length < 32768) {
        std::wstring text(real, length);
        // \\?\C:\Data becomes C:\Data. The UNC form keeps its prefix, because cutting four
        // characters would leave UNC\server\share, which is a relative path.
        if (text.rfind(L"\\\\?\\", 0) == 0 && text.rfind(L"\\\\?\\UNC\\", 0) != 0)
            text = text.substr(4);
        Utf8FromWide(text.c_str(), FRealPath);
    }
    if (FRealPath.empty())
        FRealPath = path;
    if (FRealPath.empty() || (FRealPath.back() != '/' && FRealPath.back() != '\\'))
        FRealPath += '\\';
    // Just a mark for "open" that the FFd checks test; it is no descriptor, so Close has nothing
    // to release.
    FFd = 0;
    return 0;
}

void RenameFolder::Close() {
    FFd = -1;
}

bool RenameFolder::IsOpen() const {
    return FFd >= 0;
}

bool RenameFolder::IdentityOf(const std::string& name, FileIdentity& identity) const {
    return FFd >= 0 && platform::IdentityOf(FRealPath + name, identity);
}

int RenameFolder::Rename(const std::string& from, const std::string& to, std::string* stranded) {
    if (stranded)
        stranded->clear();
    if (FFd < 0)
        return FOpenError;
    // An empty string makes RenameThroughTemporary draw its own random names.
    const std::string temporary =
        temporaryName && CaseVariants(from, to) ? temporaryName(from, to) : std::string();
    std::string strandedPath;
    const int error = RenameWithin(FRealPath + from, FRealPath + to, temporary, &strandedPath);
    // Callers work with names relative to the folder, so only the leaf is handed back.
    if (!strandedPath.empty() && stranded)
        *stranded = strandedPath.substr(strandedPath.find_last_of("/\\") + 1);
    return error;
}

int RenameFolder::RemoveEmpty(const std::string& name) {
    std::wstring wide;
    if (!WideFromUtf8(FRealPath + name, wide))
        return EINVAL;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LastErrno();
    // RemoveDirectoryW itself refuses a folder that still holds entries, so only files need the
    // size check below.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return RemoveDirectoryW(wide.c_str()) ? 0 : LastErrno();
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data))
        return LastErrno();
    // The size comes in two 32-bit halves. A file of exactly 4 GiB has a low half of 0 and a high
    // half of 1, so both must be zero.
    if (data.nFileSizeHigh != 0 || data.nFileSizeLow != 0)
        return ENOTEMPTY;
    return DeleteFileW(wide.c_str()) ? 0 : LastErrno();
}

int RenameFolder::Move(const std::string&, const std::string&) {
    return ENOSYS;
}
int RenameFolder::ThroughPlaceholder(const std::string&, const std::string&) {
    return ENOSYS;
}
int RenameFolder::Refused(const std::string&) {
    return ENOSYS;
}
int RenameFolder::ThroughTemporary(const std::string&, const std::string&, std::string*) {
    return ENOSYS;
}

} // namespace platform
