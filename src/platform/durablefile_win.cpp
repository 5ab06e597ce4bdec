// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/durablefile.h"

#include "platform/systemerror_win.h"
#include "platform/widetext_win.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>

namespace platform {

namespace {

// Security for a new file or directory that lets in the current user alone: one
// entry for the user's account, protected so that the parent's inheritable
// entries are not added. A directory passes its entry on to what is made in it.
class OwnerOnly {
public:
    // Builds the chain from the user's SID through a one-entry list to the descriptor and the
    // attributes. Any failure sets error_ and stops, so callers must check error() before they use
    // attributes().
    explicit OwnerOnly(bool directory) {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
            error_ = LastErrno();
            return;
        }
        DWORD size = 0;
        // Called without a buffer only to learn the size. If that yields nothing, size stays 0 and
        // the next step counts as failed.
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        user_.resize(size);
        const bool gotUser =
            size > 0 && GetTokenInformation(token, TokenUser, user_.data(), size, &size);
        // Read before CloseHandle, which may change the last error.
        if (!gotUser)
            error_ = LastErrno();
        CloseHandle(token);
        if (!gotUser)
            return;
        const PSID sid = reinterpret_cast<const TOKEN_USER*>(user_.data())->User.Sid;
        // ACCESS_ALLOWED_ACE already includes the first 4 bytes of the SID, so the sum is 4 more
        // than needed: a 28-byte SID gives 8 + 12 + 28 = 48, where 44 would do.
        acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
        const DWORD inheritance = directory ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0;
        PACL acl = reinterpret_cast<PACL>(acl_.data());
        // The order matters: the list must be initialized before the entry is added, and the
        // descriptor before the list is attached. The descriptor keeps a pointer to the list and
        // no copy, so acl_ has to live as long as it does.
        if (!InitializeAcl(acl, DWORD(acl_.size()), ACL_REVISION) ||
            !AddAccessAllowedAceEx(acl, ACL_REVISION, inheritance, FILE_ALL_ACCESS, sid) ||
            !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) ||
            !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
            error_ = LastErrno();
            return;
        }
        attributes_.nLength = sizeof attributes_;
        attributes_.lpSecurityDescriptor = &descriptor_;
        attributes_.bInheritHandle = FALSE;
    }
    // A copy would point into the descriptor and list of the original object.
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;

    // 0 when the security could be put together.
    int error() const { return error_; }
    // Valid only while this object lives, so callers keep it until the create call has returned.
    SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

private:
    int error_ = 0;
    std::vector<unsigned char> user_; // TOKEN_USER, which the SID lives in
    std::vector<unsigned char> acl_;  // aligned enough: vector storage comes from operator new
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
};

bool IsSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
}

// Where the first directory that can be made starts: after "C:\", "\\server\share\",
// "\\?\C:\", "\\?\UNC\server\share\" or a leading separator.
std::size_t RootLength(const std::wstring& path) {
    // "C:\a" gives 3, "\\srv\share\a" gives 12, "C:a" gives 2 and a relative "a\b" gives 0.
    std::size_t at = 0;
    // Moves past one part and the separator after it. It stops at the end of the path, so an
    // incomplete "\\srv" gives its whole length.
    const auto skipPart = [&] {
        while (at < path.size() && !IsSeparator(path[at]))
            ++at;
        if (at < path.size())
            ++at;
    };
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        if (path.size() >= 4 && (path[2] == L'?' || path[2] == L'.') && IsSeparator(path[3])) {
            // The path has at least 4 characters here, so the compare at 4 stays in range even
            // when nothing follows.
            at = 4;
            if (path.compare(at, 4, L"UNC\\") == 0) {
                at += 4;
                skipPart(); // server
                skipPart(); // share
            } else {
                skipPart(); // drive
            }
        } else {
            at = 2;
            skipPart(); // server
            skipPart(); // share
        }
        return at;
    }
    if (path.size() >= 2 && path[1] == L':')
        at = 2;
    if (at < path.size() && IsSeparator(path[at]))
        ++at;
    return at;
}

// 0 when a directory is at the path (made now or found), else an errno value.
int MakeDirectory(const std::wstring& path, SECURITY_ATTRIBUTES* security) {
    // Creates first and looks only after a failure, so a directory that someone else makes in the
    // meantime is accepted too. One that exists keeps its security.
    if (CreateDirectoryW(path.c_str(), security))
        return 0;
    const int error = LastErrno();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // With nothing to see at the path, the reason why the creation failed is the useful error.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return error;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : ENOTDIR;
}

// The runtime's descriptor for an open handle, which then owns it.
int Adopt(HANDLE handle, int& descriptor) {
    // Must run straight after the call that made the handle, while the last error is still its
    // own. The descriptor is left untouched, which after the callers' Close or Unlock means -1.
    if (handle == INVALID_HANDLE_VALUE)
        return LastErrno();
    descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (descriptor >= 0)
        return 0;
    // The handle is used up in every case, so callers never close it themselves after Adopt.
    CloseHandle(handle);
    return EMFILE;
}

// The handle still belongs to the descriptor and must not be closed on its own.
HANDLE HandleOf(int descriptor) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

// Lets others read, write, rename and delete a file while it is open here. Without
// FILE_SHARE_DELETE an open file could not be renamed or removed.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

DurableFile::~DurableFile() {
    Close();
}

int DurableFile::Create(const std::string& path) {
    Close();
    std::wstring wide;
    if (!WideFromUtf8(path, wide) || wide.empty())
        return EINVAL;
    // A file has nothing to pass on, hence no inheritance.
    OwnerOnly security(false);
    if (security.error())
        return security.error();
    // An existing file keeps its security, as elsewhere it keeps its mode.
    return Adopt(CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, security.attributes(),
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
                 descriptor_);
}

int DurableFile::OpenForAppend(const std::string& path) {
    // The old file is closed even when the new path turns out to be invalid.
    Close();
    std::wstring wide;
    if (!WideFromUtf8(path, wide) || wide.empty())
        return EINVAL;
    // Append access without write access: the system puts every write at the end.
    return Adopt(CreateFileW(wide.c_str(), FILE_APPEND_DATA | SYNCHRONIZE, kShareAll, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                 descriptor_);
}

int DurableFile::Append(const char* data, std::size_t size) {
    if (descriptor_ < 0)
        return EBADF;
    const HANDLE handle = HandleOf(descriptor_);
    while (size > 0) {
        // WriteFile takes a 32-bit count. 5 GiB cast directly would shrink to 1 GiB; in chunks it
        // goes out in five full writes.
        const DWORD chunk = size > (1u << 30) ? DWORD(1u << 30) : DWORD(size);
        DWORD written = 0;
        if (!WriteFile(handle, data, chunk, &written, nullptr))
            return LastErrno();
        // Success without progress would otherwise repeat forever.
        if (written == 0)
            return EIO;
        data += written;
        size -= written;
    }
    return 0;
}

int DurableFile::Sync() {
    if (descriptor_ < 0)
        return EBADF;
    // Append writes straight to the handle, so no buffer of the runtime has to be emptied first.
    return FlushFileBuffers(HandleOf(descriptor_)) ? 0 : LastErrno();
}

void DurableFile::Close() {
    if (descriptor_ >= 0)
        _close(descriptor_); // closes the handle too
    descriptor_ = -1;
}

// The content of `from` should be flushed with Sync before. Copying is not allowed as a
// substitute, so a move to another volume fails.
int ReplaceDurably(const std::string& from, const std::string& to) {
    std::wstring source, target;
    if (!WideFromUtf8(from, source) || !WideFromUtf8(to, target) || source.empty() ||
        target.empty())
        return EINVAL;
    // Write-through: the call returns when the move is on the disk.
    return MoveFileExW(source.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : LastErrno();
}

int KeepCopy(const std::string& from, const std::string& to) {
    std::wstring source, target;
    if (!WideFromUtf8(from, source) || !WideFromUtf8(to, target) || source.empty() ||
        target.empty())
        return EINVAL;
    // The new name comes first and the existing file second, the reverse of this function's own
    // order.
    if (CreateHardLinkW(target.c_str(), source.c_str(), nullptr))
        return 0;
    // For these errors a copy is not tried: the target exists, a path is missing or access is
    // denied. Any other error leads to the copy, which refuses an existing target as well.
    const DWORD linkError = GetLastError();
    if (linkError == ERROR_ALREADY_EXISTS || linkError == ERROR_FILE_NOT_FOUND ||
        linkError == ERROR_PATH_NOT_FOUND || linkError == ERROR_ACCESS_DENIED)
        return ErrnoOfWindowsError(linkError);
    // A volume without hard links: a copy, flushed.
    if (!CopyFileW(source.c_str(), target.c_str(), TRUE))
        return LastErrno();
    // CopyFileW leaves no handle behind, so the copy is opened again, with the write access that
    // flushing needs.
    const HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    int error = handle == INVALID_HANDLE_VALUE ? LastErrno() : 0;
    if (!error && !FlushFileBuffers(handle))
        error = LastErrno();
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    // The target was made by this call, since CopyFileW would have failed on an existing one, so a
    // copy that is not surely on the disk can be deleted.
    if (error)
        DeleteFileW(target.c_str());
    return error;
}

FileLock::~FileLock() {
    Unlock();
}

int FileLock::TryLock(const std::string& path) {
    Unlock();
    std::wstring wide;
    if (!WideFromUtf8(path, wide) || wide.empty())
        return EINVAL;
    // Full sharing lets a second holder open the file and get as far as the lock, where it learns
    // EWOULDBLOCK and not a sharing error.
    const HANDLE handle =
        CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastErrno();
    // Gives the start of the locked range, offset 0. One byte is enough as long as all holders
    // lock the same one, and it may lie past the end of an empty file.
    OVERLAPPED at{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        // Taken before CloseHandle, which may change it.
        const DWORD error = GetLastError();
        CloseHandle(handle);
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING
                   ? EWOULDBLOCK
                   : ErrnoOfWindowsError(error);
    }
    // If no descriptor is free, Adopt closes the handle, which also gives the lock back, and the
    // object stays unlocked.
    return Adopt(handle, descriptor_);
}

void FileLock::Unlock() {
    if (descriptor_ >= 0)
        _close(descriptor_); // closing the handle releases the lock
    descriptor_ = -1;
}

PlainFileReader::~PlainFileReader() {
    Close();
}

int PlainFileReader::Open(const std::string& path, std::uint64_t maximumSize) {
    Close();
    std::wstring wide;
    if (!WideFromUtf8(path, wide) || wide.empty())
        return EINVAL;
    // A link is opened as itself, and then refused.
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastErrno();
    BY_HANDLE_FILE_INFORMATION info{};
    // Each test runs only while no error is set, so the first reason is the one reported, and a
    // single place closes the handle.
    int error = 0;
    if (!GetFileInformationByHandle(handle, &info))
        error = LastErrno();
    else if (GetFileType(handle) != FILE_TYPE_DISK ||
             (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        error = EINVAL;
    // A high half of 1 and a low half of 5 make 4'294'967'301 bytes. After a failed query both
    // halves are 0.
    const std::uint64_t size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // A file of exactly the maximum size is accepted.
    if (!error && size > maximumSize)
        error = EFBIG;
    if (error) {
        CloseHandle(handle);
        return error;
    }
    // Adopt has closed the handle on failure, and size_ is still 0 from Close.
    if (const int adopted = Adopt(handle, descriptor_))
        return adopted;
    size_ = size;
    read_ = 0;
    return 0;
}

int PlainFileReader::Read(char* data, std::size_t size, std::size_t& got) {
    got = 0;
    if (descriptor_ < 0)
        return EBADF;
    // The difference cannot wrap, because read_ never passes size_: Read adds at most what is
    // left, and SeekTo refuses more.
    if (size > size_ - read_)
        size = std::size_t(size_ - read_);
    // ReadFile takes a 32-bit count. A larger request is cut to 1 GiB, and the caller goes on with
    // further calls.
    if (size > (1u << 30))
        size = 1u << 30;
    if (size == 0)
        return 0;
    DWORD n = 0;
    if (!ReadFile(HandleOf(descriptor_), data, DWORD(size), &n, nullptr))
        return LastErrno();
    // May be less than requested, and is 0 early if the file has shrunk since Open.
    got = n;
    read_ += n;
    return 0;
}

int PlainFileReader::SeekTo(std::uint64_t offset) {
    if (descriptor_ < 0)
        return EBADF;
    // The size itself is a valid offset, after which Read gives 0 bytes.
    if (offset > size_)
        return EINVAL;
    LARGE_INTEGER to;
    to.QuadPart = LONGLONG(offset);
    if (!SetFilePointerEx(HandleOf(descriptor_), to, nullptr, FILE_BEGIN))
        return LastErrno();
    // Changed only after the move succeeded, so read_ keeps matching the file pointer.
    read_ = offset;
    return 0;
}

void PlainFileReader::Close() {
    if (descriptor_ >= 0)
        _close(descriptor_);
    descriptor_ = -1;
    // Both go back together, so that read_ stays within size_.
    size_ = read_ = 0;
}

int RemoveFile(const std::string& path) {
    std::wstring wide;
    if (!WideFromUtf8(path, wide) || wide.empty())
        return EINVAL;
    if (DeleteFileW(wide.c_str()))
        return 0;
    // A missing parent directory counts as removed too, since the file cannot be there.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
               ? 0
               : ErrnoOfWindowsError(error);
}

int MakePrivateDirectories(const std::string& path) {
    std::wstring wide;
    if (!WideFromUtf8(path, wide) || wide.empty())
        return EINVAL;
    // The entry is inherited, so files made later in these directories without security of their
    // own are limited to the user as well.
    OwnerOnly security(true);
    if (security.error())
        return security.error();
    const std::size_t root = RootLength(wide);
    // Starts behind the root, which cannot be made. For "C:\a\b" the root is 3, and the steps make
    // "C:\a" at 4 and "C:\a\b" at 6.
    for (std::size_t at = root + 1; at <= wide.size(); ++at) {
        if (at < wide.size() && !IsSeparator(wide[at]))
            continue;
        if (IsSeparator(wide[at - 1]))
            continue; // an empty part: "a//b", or the separator at the end
        if (const int error = MakeDirectory(wide.substr(0, at), security.attributes()))
            return error;
    }
    // Also covers a path that is only a root, for which the loop makes nothing.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LastErrno();
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : ENOTDIR;
}

std::string SystemMessage(int error) {
    char buffer[256] = {};
    // If the runtime cannot give a text, the number is still reported.
    if (strerror_s(buffer, sizeof buffer, error) != 0)
        return "error " + std::to_string(error);
    return buffer;
}

} // namespace platform
