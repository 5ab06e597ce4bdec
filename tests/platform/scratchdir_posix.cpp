// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scratchdir.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace scratch {

namespace {

// Makes, changes and inspects real files for the tests through POSIX calls. ScratchDir owns a new
// directory and hands out paths in it, which the free functions take. Most failures go through
// Check, which throws with the text of errno, so a broken setup stops the test; a file that cannot
// be opened for reading gives no value, and clean-up ignores errors.
void Check(bool ok, const std::string& what) {
    if (!ok)
        throw std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

ScratchDir::ScratchDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/namorex-platform-XXXXXX";
    // mkdtemp writes the final name over the X's, so pattern must be writable and holds the real
    // path afterwards.
    Check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    path_ = pattern + "/";
}

ScratchDir::~ScratchDir() {
    // FTW_DEPTH visits contents before their directory, which must be empty to be removed.
    // FTW_PHYS removes links without following them.
    nftw(
        path_.c_str(),
        [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    Check(bool(out), "write " + path);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    // An empty file gives an empty string, not nullopt.
    bytes << in.rdbuf();
    return bytes.str();
}

void MakeDirectory(const std::string& path) {
    Check(mkdir(path.c_str(), 0755) == 0, "mkdir " + path);
}

std::vector<std::string> EntriesOf(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = opendir(directory.c_str());
    Check(dir != nullptr, "opendir " + directory);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

void SetLastWriteTime(const std::string& path, std::int64_t unixSeconds) {
    // The first entry is the access time, left as it is.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(unixSeconds), 0}};
    Check(utimensat(AT_FDCWD, path.c_str(), times, 0) == 0, "utimensat " + path);
}

void SetSize(const std::string& path, std::uint64_t size) {
    Check(truncate(path.c_str(), static_cast<off_t>(size)) == 0, "truncate " + path);
}

void MakeReadOnly(const std::string& path) {
    Check(chmod(path.c_str(), 0444) == 0, "chmod " + path);
}

void MakeHardLink(const std::string& existing, const std::string& link) {
    // The :: is needed: the parameter link hides the function.
    Check(::link(existing.c_str(), link.c_str()) == 0, "link " + link);
}

bool MakeSymbolicLink(const std::string& target, const std::string& link) {
    Check(::symlink(target.c_str(), link.c_str()) == 0, "symlink " + link);
    return true;
}

bool OwnerOnly(const std::string& path) {
    struct stat st {};
    Check(lstat(path.c_str(), &st) == 0, "lstat " + path);
    // 0600 & 077 is 0 and passes; 0640 & 077 is 040 and fails.
    return (st.st_mode & 077) == 0 && st.st_uid == geteuid();
}

bool LocalTimeIsUtc() {
    setenv("TZ", "UTC", 1);
    tzset();
    return true;
}

} // namespace scratch
