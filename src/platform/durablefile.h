#pragma once

#include <cstddef>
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

// Removes a file; 0 also when it was not there.
int RemoveFile(const std::string& path);

// Creates a directory and its missing parents, readable by the owner only.
int MakePrivateDirectories(const std::string& path);

// The system's text for an errno value.
std::string SystemMessage(int error);

} // namespace platform
