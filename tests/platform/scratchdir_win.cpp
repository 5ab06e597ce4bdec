// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scratchdir.h"

#include <aclapi.h>
#include <algorithm>
#include <stdexcept>
#include <vector>
#include <windows.h>

namespace scratch {

namespace {

// Does the same work as the POSIX helpers through the Windows API. Paths come in as UTF-8 with
// "/", go through Wide before each system call, and names from the system come back through
// Narrow. Failures mostly reach Check, which throws with the last Windows error; ReadFile gives no
// value for a file it cannot open, and removing the scratch directory ignores errors. Handles are
// closed before the result is checked, since Check may throw and nothing else would close them.
void Check(bool ok, const std::string& what) {
    if (!ok)
        throw std::runtime_error(what + ": Windows error " + std::to_string(GetLastError()));
}

std::wstring Wide(const std::string& text) {
    // UTF-16 never needs more units than UTF-8 has bytes: a three-byte character becomes one unit,
    // a four-byte one two. The buffer is therefore large enough, and is cut to the length used.
    // Empty text gives length 0 and an empty result.
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(),
                                           int(wide.size()));
    wide.resize(std::size_t(std::max(length, 0)));
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    // One UTF-16 unit takes at most three bytes; a surrogate pair takes four for its two units.
    std::string text(wide.size() * 3, '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(),
                                           int(text.size()), nullptr, nullptr);
    text.resize(std::size_t(std::max(length, 0)));
    return text;
}

FILETIME FileTimeOfUnix(std::int64_t unixSeconds) {
    // FILETIME counts steps of 100 ns from 1601, and 11'644'473'600 seconds lie between that and
    // the Unix epoch. Unix time 0 thus becomes 116'444'736'000'000'000, split below into two
    // halves of 32 bits.
    const std::uint64_t ticks = std::uint64_t(unixSeconds + 11'644'473'600) * 10'000'000;
    FILETIME time;
    time.dwLowDateTime = DWORD(ticks);
    time.dwHighDateTime = DWORD(ticks >> 32);
    return time;
}

HANDLE OpenForWriting(const std::string& path, DWORD disposition) {
    // Share mode 0 makes the open fail while another handle to the file is in use, and keeps
    // others out until the caller closes this one.
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_WRITE | FILE_WRITE_ATTRIBUTES, 0,
                                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(handle != INVALID_HANDLE_VALUE, "open " + path);
    return handle;
}

void RemoveTree(const std::wstring& directory) {
    WIN32_FIND_DATAW data;
    const HANDLE handle = FindFirstFileW((directory + L"\\*").c_str(), &data);
    if (handle != INVALID_HANDLE_VALUE) {
        // The find call has already delivered the first entry, so the test for more comes last.
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = directory + L"\\" + name;
            // A read-only file cannot be deleted, so its attributes are reset first. The check for
            // a directory uses those found before.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(handle, &data));
        // The search handle must be closed before the directory it is reading can go.
        FindClose(handle);
    }
    RemoveDirectoryW(directory.c_str());
}

} // namespace

ScratchDir::ScratchDir() {
    wchar_t base[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, base);
    // If the buffer is too small, the call returns the size it needs, which is more than MAX_PATH.
    Check(length > 0 && length <= MAX_PATH, "GetTempPathW");
    for (unsigned attempt = 0;; ++attempt) {
        // The temporary path already ends in a backslash. The process number keeps parallel runs
        // apart, and attempt moves on to a new name after a clash.
        const std::wstring candidate = std::wstring(base) + L"namorex-platform-" +
                                       std::to_wstring(GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(GetTickCount64() + attempt);
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            path_ = Narrow(candidate);
            std::replace(path_.begin(), path_.end(), '\\', '/');
            path_ += '/';
            return;
        }
        // Only a name already taken is worth another try; any other error, or too many clashes,
        // throws.
        Check(GetLastError() == ERROR_ALREADY_EXISTS && attempt < 100, "CreateDirectoryW");
    }
}

ScratchDir::~ScratchDir() {
    // The final "/" goes because RemoveTree puts its own separator before each name.
    std::wstring directory = Wide(path_.substr(0, path_.size() - 1));
    std::replace(directory.begin(), directory.end(), L'/', L'\\');
    RemoveTree(directory);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    const HANDLE handle = OpenForWriting(path, CREATE_ALWAYS);
    DWORD written = 0;
    const BOOL ok = ::WriteFile(handle, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(handle);
    // A write that stored only a part counts as failed too.
    Check(ok && written == bytes.size(), "write " + path);
}

std::optional<std::string> ReadFile(const std::string& path) {
    // Shared as a reader in the program shares, so a file open for writing reads too.
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    // A successful read of 0 bytes marks the end of the file.
    while (::ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(handle);
    return bytes;
}

void MakeDirectory(const std::string& path) {
    Check(CreateDirectoryW(Wide(path).c_str(), nullptr), "CreateDirectoryW " + path);
}

std::vector<std::string> EntriesOf(const std::string& directory) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    const HANDLE handle = FindFirstFileW((Wide(directory) + L"/*").c_str(), &data);
    Check(handle != INVALID_HANDLE_VALUE, "FindFirstFileW " + directory);
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(Narrow(name));
    } while (FindNextFileW(handle, &data));
    FindClose(handle);
    std::sort(names.begin(), names.end());
    return names;
}

void SetLastWriteTime(const std::string& path, std::int64_t unixSeconds) {
    // OPEN_EXISTING makes a missing file an error and does not create it.
    const HANDLE handle = OpenForWriting(path, OPEN_EXISTING);
    const FILETIME time = FileTimeOfUnix(unixSeconds);
    // The null pointers leave the creation and access times alone.
    const BOOL ok = SetFileTime(handle, nullptr, nullptr, &time);
    CloseHandle(handle);
    Check(ok, "SetFileTime " + path);
}

void SetSize(const std::string& path, std::uint64_t size) {
    const HANDLE handle = OpenForWriting(path, OPEN_EXISTING);
    LARGE_INTEGER end;
    end.QuadPart = LONGLONG(size);
    // The file ends wherever the pointer stands, so the pointer has to be moved first.
    const BOOL ok = SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
    CloseHandle(handle);
    Check(ok, "SetEndOfFile " + path);
}

void MakeReadOnly(const std::string& path) {
    // Adds the one attribute and keeps those already set.
    SetAttributes(path, AttributesOf(path) | FILE_ATTRIBUTE_READONLY);
}

void MakeHardLink(const std::string& existing, const std::string& link) {
    // Windows takes the new name first, the reverse of this function's order.
    Check(CreateHardLinkW(Wide(link).c_str(), Wide(existing).c_str(), nullptr),
          "CreateHardLinkW " + link);
}

bool OwnerOnly(const std::string& path) {
    HANDLE token = nullptr;
    Check(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token), "OpenProcessToken");
    DWORD size = 0;
    // Called without a buffer only to learn the size needed; its failure is expected.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    const BOOL gotUser = GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    Check(gotUser, "GetTokenInformation");
    // The SID lies inside the user buffer, which must therefore outlive every use of it.
    const PSID sid = reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
    unsigned char systemSid[SECURITY_MAX_SID_SIZE];
    DWORD systemSize = sizeof systemSid;
    Check(CreateWellKnownSid(WinLocalSystemSid, nullptr, systemSid, &systemSize),
          "CreateWellKnownSid");

    // The access list in force, inherited entries included.
    PACL dacl = nullptr;
    // The list found points into this block, so the block is freed only after the loop, and the
    // list never by itself.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error =
        GetNamedSecurityInfoW(Wide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, &dacl, nullptr, &descriptor);
    // The call returns its error and need not set the last one, so it is stored where Check looks.
    SetLastError(error);
    Check(error == ERROR_SUCCESS, "GetNamedSecurityInfoW " + path);
    // No list at all would let everybody in. Entries that allow are for the user,
    // or for the system itself (which wine adds to every list it makes from the
    // file's mode); entries that deny let nobody in.
    bool userAllowed = false, othersAllowed = dacl == nullptr;
    for (DWORD index = 0; dacl != nullptr && index < dacl->AceCount; ++index) {
        void* ace = nullptr;
        Check(GetAce(dacl, index, &ace), "GetAce");
        const BYTE type = static_cast<ACE_HEADER*>(ace)->AceType;
        if (type == ACCESS_DENIED_ACE_TYPE)
            continue;
        // The SID is stored in the entry itself, starting at this field.
        const PSID aceSid = &static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
        // An entry of a type other than plain allow or deny counts as letting others in, whoever
        // it names.
        if (type == ACCESS_ALLOWED_ACE_TYPE && EqualSid(aceSid, sid))
            userAllowed = true;
        else if (type != ACCESS_ALLOWED_ACE_TYPE || !EqualSid(aceSid, systemSid))
            othersAllowed = true;
    }
    LocalFree(descriptor);
    // A list without entries lets nobody in, so it gives false as well: the user must be allowed
    // by name.
    return userAllowed && !othersAllowed;
}

bool MakeSymbolicLink(const std::string& target, const std::string& link) {
    std::wstring wideTarget = Wide(target);
    // The target is stored in the link as text, so its separators are turned into Windows' own.
    std::replace(wideTarget.begin(), wideTarget.end(), L'/', L'\\');
    // Some systems (wine) report success and make nothing: look for the link.
    if (!CreateSymbolicLinkW(Wide(link).c_str(), wideTarget.c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return false;
    // This asks about the link itself, not its target, so a link to nothing still counts as made.
    const DWORD attributes = GetFileAttributesW(Wide(link).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool LocalTimeIsUtc() {
    // Winter and summer: no offset at either.
    for (const std::int64_t when : {1705320000LL, 1721044800LL}) {
        // Equal in both halves means that local time has no offset at that moment.
        const FILETIME utc = FileTimeOfUnix(when);
        FILETIME local;
        if (!FileTimeToLocalFileTime(&utc, &local) || local.dwLowDateTime != utc.dwLowDateTime ||
            local.dwHighDateTime != utc.dwHighDateTime)
            return false;
    }
    return true;
}

void SetAttributes(const std::string& path, std::uint32_t attributes) {
    // Replaces the whole set; to add one attribute, combine it with AttributesOf as MakeReadOnly
    // does.
    Check(SetFileAttributesW(Wide(path).c_str(), attributes), "SetFileAttributesW " + path);
}

std::uint32_t AttributesOf(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    Check(attributes != INVALID_FILE_ATTRIBUTES, "GetFileAttributesW " + path);
    return attributes;
}

} // namespace scratch
