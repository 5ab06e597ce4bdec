// SPDX-License-Identifier: GPL-3.0-or-later
// A FUSE disk that shows a folder of the real disk and answers every close of
// a file late, as a busy or slow FUSE driver does. Like the exFAT and FAT
// drivers it has no exclusive rename. A file still open in the driver when it
// is renamed over or removed is kept under a hidden name until it is closed.
//
//   lateclosefs FOLDER MOUNTPOINT [FUSE options]

#define FUSE_USE_VERSION 31

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

std::string folder;
constexpr useconds_t kCloseDelay = 200 * 1000;

std::string Real(const char* path) {
    return folder + path;
}

int Result(int value) {
    return value < 0 ? -errno : 0;
}

void* Init(fuse_conn_info*, fuse_config* config) {
    config->use_ino = 0; // numbered anew on every mount
    config->hard_remove = 0;
    // A close takes no lock on the file's name, as when the driver is slow to get to it.
    config->nullpath_ok = 1;
    return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info* file) {
    return Result(path ? ::lstat(Real(path).c_str(), st) : ::fstat(int(file->fh), st));
}

// A folder open for reading keeps its path: a read of it may come without one.
int OpenDir(const char* path, fuse_file_info* file) {
    file->fh = reinterpret_cast<std::uint64_t>(new std::string(Real(path)));
    return 0;
}

int ReleaseDir(const char*, fuse_file_info* file) {
    delete reinterpret_cast<std::string*>(file->fh);
    return 0;
}

int ReadDir(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* file,
            fuse_readdir_flags) {
    DIR* dir = ::opendir(reinterpret_cast<std::string*>(file->fh)->c_str());
    if (!dir)
        return -errno;
    while (const dirent* entry = ::readdir(dir))
        fill(buffer, entry->d_name, nullptr, 0, fuse_fill_dir_flags(0));
    ::closedir(dir);
    return 0;
}

// With no create of its own, the driver is asked to make a file and then to
// open it: a file made without opening it is never closed late.
int MakeNode(const char* path, mode_t mode, dev_t device) {
    if (S_ISREG(mode)) {
        const int fd = ::open(Real(path).c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
        return fd < 0 ? -errno : (::close(fd), 0);
    }
    return Result(::mknod(Real(path).c_str(), mode, device));
}

int MakeDir(const char* path, mode_t mode) {
    return Result(::mkdir(Real(path).c_str(), mode));
}

int Unlink(const char* path) {
    return Result(::unlink(Real(path).c_str()));
}

int RemoveDir(const char* path) {
    return Result(::rmdir(Real(path).c_str()));
}

int Rename(const char* from, const char* to, unsigned int flags) {
    if (flags != 0)
        return -EINVAL;
    return Result(::rename(Real(from).c_str(), Real(to).c_str()));
}

int Symlink(const char* target, const char* path) {
    return Result(::symlink(target, Real(path).c_str()));
}

int Link(const char* from, const char* to) {
    return Result(::link(Real(from).c_str(), Real(to).c_str()));
}

int ReadLink(const char* path, char* buffer, size_t size) {
    const ssize_t length = ::readlink(Real(path).c_str(), buffer, size - 1);
    if (length < 0)
        return -errno;
    buffer[length] = '\0';
    return 0;
}

int ChangeMode(const char* path, mode_t mode, fuse_file_info* file) {
    return Result(path ? ::chmod(Real(path).c_str(), mode) : ::fchmod(int(file->fh), mode));
}

int Truncate(const char* path, off_t size, fuse_file_info* file) {
    return Result(path ? ::truncate(Real(path).c_str(), size) : ::ftruncate(int(file->fh), size));
}

int SetTimes(const char* path, const timespec times[2], fuse_file_info* file) {
    return Result(path ? ::utimensat(AT_FDCWD, Real(path).c_str(), times, AT_SYMLINK_NOFOLLOW)
                       : ::futimens(int(file->fh), times));
}

int Open(const char* path, fuse_file_info* file) {
    const int fd = ::open(Real(path).c_str(), file->flags);
    if (fd < 0)
        return -errno;
    file->fh = std::uint64_t(fd);
    return 0;
}

int Read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const ssize_t done = ::pread(int(file->fh), buffer, size, offset);
    return done < 0 ? -errno : int(done);
}

int Write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const ssize_t done = ::pwrite(int(file->fh), buffer, size, offset);
    return done < 0 ? -errno : int(done);
}

int StatFs(const char*, struct statvfs* st) {
    return Result(::statvfs(folder.c_str(), st));
}

int Sync(const char*, int dataOnly, fuse_file_info* file) {
    return Result(dataOnly ? ::fdatasync(int(file->fh)) : ::fsync(int(file->fh)));
}

// The driver counts the file open until this returns.
int Release(const char*, fuse_file_info* file) {
    ::close(int(file->fh));
    ::usleep(kCloseDelay);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER MOUNTPOINT [FUSE options]\n", argv[0]);
        return 2;
    }
    char real[PATH_MAX];
    if (!::realpath(argv[1], real)) {
        std::perror(argv[1]);
        return 1;
    }
    folder = real;

    fuse_operations operations{};
    operations.getattr = GetAttr;
    operations.readlink = ReadLink;
    operations.mknod = MakeNode;
    operations.mkdir = MakeDir;
    operations.unlink = Unlink;
    operations.rmdir = RemoveDir;
    operations.symlink = Symlink;
    operations.rename = Rename;
    operations.link = Link;
    operations.chmod = ChangeMode;
    operations.truncate = Truncate;
    operations.open = Open;
    operations.read = Read;
    operations.write = Write;
    operations.statfs = StatFs;
    operations.release = Release;
    operations.fsync = Sync;
    operations.opendir = OpenDir;
    operations.readdir = ReadDir;
    operations.releasedir = ReleaseDir;
    operations.init = Init;
    operations.utimens = SetTimes;

    // FUSE is given the mount point, and as many threads as there are closes
    // waiting, so that the late closes hold up nothing else.
    std::vector<char*> arguments{argv[0], argv[2]};
    for (int i = 3; i < argc; ++i)
        arguments.push_back(argv[i]);
    char threads[] = "-omax_threads=100000";
    arguments.push_back(threads);
    return fuse_main(int(arguments.size()), arguments.data(), &operations, nullptr);
}
