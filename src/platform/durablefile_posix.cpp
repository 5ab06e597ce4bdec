#include "platform/durablefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The GNU strerror_r returns the text (perhaps a static one); the POSIX one fills the buffer.
[[maybe_unused]] std::string MessageOf(const char* text, const char*) { return text; }
[[maybe_unused]] std::string MessageOf(int, const char* buffer) { return buffer; }

} // namespace

DurableFile::~DurableFile() { Close(); }

int DurableFile::Create(const std::string& path)
{
    Close();
    descriptor_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    return descriptor_ >= 0 ? 0 : errno;
}

int DurableFile::OpenForAppend(const std::string& path)
{
    Close();
    descriptor_ = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return descriptor_ >= 0 ? 0 : errno;
}

int DurableFile::Append(const char* data, std::size_t size)
{
    if (descriptor_ < 0)
        return EBADF;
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

int DurableFile::Sync()
{
    if (descriptor_ < 0)
        return EBADF;
    return fdatasync(descriptor_) == 0 ? 0 : errno;
}

void DurableFile::Close()
{
    if (descriptor_ >= 0)
        close(descriptor_);
    descriptor_ = -1;
}

int ReplaceDurably(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return errno;
    const std::size_t slash = to.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : to.substr(0, slash + 1);
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int result = fsync(descriptor) == 0 ? 0 : errno;
    close(descriptor);
    return result;
}

int RemoveFile(const std::string& path)
{
    return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

int MakePrivateDirectories(const std::string& path)
{
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/')
            continue;
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

std::string SystemMessage(int error)
{
    char buffer[256] = {};
    return MessageOf(strerror_r(error, buffer, sizeof buffer), buffer);
}

} // namespace platform
