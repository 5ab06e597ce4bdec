// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/durablefile.h"

#include "platform/systemcalls.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The GNU strerror_r returns the text (perhaps a static one); the POSIX one fills the buffer.
[[maybe_unused]] std::string MessageOf(const char* text, const char*) {
    return text;
}
// Taken when strerror_r returns an int. That status is ignored; the caller's zeroed buffer keeps
// the text terminated.
[[maybe_unused]] std::string MessageOf(int, const char* buffer) {
    return buffer;
}

} // namespace

// Closes without flushing: what was appended since the last Sync has no promise of being on the
// disk.
DurableFile::~DurableFile() {
    Close();
}

int DurableFile::Create(const std::string& path) {
    Close();
    // The mode 0600 applies only to a file made here; an existing one is emptied and keeps its
    // mode. A failed open leaves -1, so the object counts as closed.
    descriptor_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    return descriptor_ >= 0 ? 0 : errno;
}

int DurableFile::OpenForAppend(const std::string& path) {
    Close();
    // Without O_CREAT a missing file is an error. O_APPEND puts each write at the current end of
    // the file.
    descriptor_ = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return descriptor_ >= 0 ? 0 : errno;
}

int DurableFile::Append(const char* data, std::size_t size) {
    if (descriptor_ < 0)
        return EBADF;
    // A write may take only part of the data: if 60 of 100 bytes go out, the next round sends the
    // other 40. After an error the file may already hold the first part.
    while (size > 0) {
        const ssize_t written = write(descriptor_, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int DurableFile::Sync() {
    if (descriptor_ < 0)
        return EBADF;
    // Flushes the data and what is needed to read it back, such as a new file size, but not
    // necessarily the timestamps.
    return systemCalls.fdatasync(descriptor_) == 0 ? 0 : errno;
}

void DurableFile::Close() {
    if (descriptor_ >= 0)
        close(descriptor_);
    descriptor_ = -1;
}

// The content of `from` is not flushed here, so the caller must Sync it first. An error from the
// directory steps comes after the rename: `to` is then already replaced, though perhaps not
// durably.
int ReplaceDurably(const std::string& from, const std::string& to) {
    if (systemCalls.rename(from.c_str(), to.c_str()) != 0)
        return errno;
    const std::size_t slash = to.rfind('/');
    // "cfg/state" gives "cfg/", "/state" gives "/", and a bare name gives the current directory.
    const std::string directory = slash == std::string::npos ? "." : to.substr(0, slash + 1);
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    // Takes errno before close, which may change it.
    const int result = systemCalls.fsync(descriptor) == 0 ? 0 : errno;
    close(descriptor);
    return result;
}

namespace {

// The same loop as in DurableFile::Append, for a bare descriptor.
int WriteAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int CopyDurably(const std::string& from, const std::string& to) {
    const int source = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (source < 0)
        return errno;
    // O_EXCL keeps the promise to replace nothing, and it proves that a file removed below was
    // made by this call.
    const int target = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (target < 0) {
        const int error = errno;
        close(source);
        return error;
    }
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(source, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // 0 bytes is the end of the source, a negative count an error; both leave the loop.
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        if ((error = WriteAll(target, buffer, static_cast<std::size_t>(got))) != 0)
            break;
    }
    if (!error && systemCalls.fdatasync(target) != 0)
        error = errno;
    close(source);
    close(target);
    // An incomplete or unflushed copy must not stay behind under the name of a good one.
    if (error)
        unlink(to.c_str());
    return error;
}

} // namespace

int KeepCopy(const std::string& from, const std::string& to) {
    // An existing `to` fails here with EEXIST, which is returned without trying a copy.
    if (systemCalls.link(from.c_str(), to.c_str()) == 0)
        return 0;
    const int error = errno;
    // File systems without hard links say so in several ways.
    if (error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == EMLINK ||
        error == ENOSYS || error == EXDEV)
        return CopyDurably(from, to);
    return error;
}

FileLock::~FileLock() {
    Unlock();
}

// The lock belongs to this one opening of the file, so a second FileLock on the same path
// conflicts even within the process. The file itself stays after Unlock.
int FileLock::TryLock(const std::string& path) {
    Unlock();
    const int descriptor =
        open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return errno;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EWOULDBLOCK : errno;
        close(descriptor);
        return error;
    }
    // Stored only once the lock is held, so IsLocked is true for a held lock alone.
    descriptor_ = descriptor;
    return 0;
}

void FileLock::Unlock() {
    if (descriptor_ >= 0)
        close(descriptor_); // releases the lock
    descriptor_ = -1;
}

PlainFileReader::~PlainFileReader() {
    Close();
}

int PlainFileReader::Open(const std::string& path, std::uint64_t maximumSize) {
    Close();
    // Not following a link, and not waiting on a pipe that has no writer.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ELOOP ? EINVAL : errno;
    // The checks look at the opened descriptor and not at the path, so the file that was checked
    // is the one that is read.
    struct stat st {};
    if (fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
        close(descriptor);
        return error;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maximumSize) {
        close(descriptor);
        return EFBIG;
    }
    descriptor_ = descriptor;
    // The size is fixed here: bytes added to the file later are not read.
    size_ = static_cast<std::uint64_t>(st.st_size);
    read_ = 0;
    return 0;
}

int PlainFileReader::Read(char* data, std::size_t size, std::size_t& got) {
    got = 0;
    if (descriptor_ < 0)
        return EBADF;
    // read_ never exceeds size_, so the difference cannot wrap. With size 10 and 8 bytes read, a
    // request for 5 becomes 2.
    if (size > size_ - read_)
        size = static_cast<std::size_t>(size_ - read_);
    // Repeats only after a signal; one successful read ends it. The caller may get less than it
    // asked for and has to call again until `got` is 0.
    while (size > 0) {
        const ssize_t n = read(descriptor_, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        got = static_cast<std::size_t>(n);
        read_ += got;
        break;
    }
    return 0;
}

int PlainFileReader::SeekTo(std::uint64_t offset) {
    if (descriptor_ < 0)
        return EBADF;
    // An offset equal to the size is allowed, and the next Read then gives 0 bytes.
    if (offset > size_ || lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) < 0)
        return offset > size_ ? EINVAL : errno;
    read_ = offset;
    return 0;
}

void PlainFileReader::Close() {
    if (descriptor_ >= 0)
        close(descriptor_);
    descriptor_ = -1;
    size_ = read_ = 0;
}

int RemoveFile(const std::string& path) {
    // A missing file counts as removed.
    return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

int MakePrivateDirectories(const std::string& path) {
    // Starts at 1 so that a leading slash is not taken for an empty part. "/a/b" makes "/a" and
    // then "/a/b".
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/')
            continue;
        const std::string part = path.substr(0, at);
        // EEXIST also comes for something that is not a directory; the next mkdir or the check at
        // the end then reports ENOTDIR. Directories that exist keep their mode.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    // Follows links, so a link to a directory is accepted. An empty path skips the loop and fails
    // here.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

std::string SystemMessage(int error) {
    char buffer[256] = {};
    // The return type of strerror_r picks the MessageOf overload, so both variants compile without
    // a configuration switch.
    return MessageOf(strerror_r(error, buffer, sizeof buffer), buffer);
}

} // namespace platform
