// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A file written for crash safety: what Sync returns 0 for is on the disk.
// Every call returns 0 or an errno value.
class DurableFile {
public:
    DurableFile() = default;
    ~DurableFile();
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    // Creates the file (replacing its content), readable by its owner only.
    int Create(const std::string& path);
    // Opens an existing file for appending.
    int OpenForAppend(const std::string& path);
    int Append(const char* data, std::size_t size);
    int Append(const std::string& data) { return Append(data.data(), data.size()); }
    // Flushes what was appended to the disk.
    int Sync();
    void Close();
    bool IsOpen() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

// Renames `from` over `to` (replacing it: for the program's own files only) and
// flushes the directory, so that after a crash `to` holds one or the other whole.
int ReplaceDurably(const std::string& from, const std::string& to);

// Makes `to` a second name of the file `from` (replacing nothing: `to` must
// not exist), or where the file system has no hard links a copy of it flushed
// to the disk.
int KeepCopy(const std::string& from, const std::string& to);

// An exclusive lock on a file, made if missing, held until Unlock or the end
// of the object (or of the process). Another holder, in this process or
// another, makes TryLock return EWOULDBLOCK.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    int TryLock(const std::string& path);
    void Unlock();
    bool IsLocked() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

// Reads a plain file only: a link, a directory, a pipe or a device is refused
// (EINVAL) without waiting on it, and so is a file larger than the limit (EFBIG).
class PlainFileReader {
public:
    PlainFileReader() = default;
    ~PlainFileReader();
    PlainFileReader(const PlainFileReader&) = delete;
    PlainFileReader& operator=(const PlainFileReader&) = delete;

    int Open(const std::string& path, std::uint64_t maximumSize);
    // Reads up to `size` bytes, never past the size the file had when opened;
    // `got` is 0 at its end.
    int Read(char* data, std::size_t size, std::size_t& got);
    // Goes on reading from this offset.
    int SeekTo(std::uint64_t offset);
    std::uint64_t Size() const { return size_; }
    void Close();

private:
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t read_ = 0;
};

// Removes a file; 0 also when it was not there.
int RemoveFile(const std::string& path);

// Creates a directory and its missing parents, readable by the owner only.
int MakePrivateDirectories(const std::string& path);

// The system's text for an errno value.
std::string SystemMessage(int error);

} // namespace platform
