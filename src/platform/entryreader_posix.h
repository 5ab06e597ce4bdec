// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The entries of an open folder, in the order the kernel hands them out. A
// long folder is read ahead on a thread of its own, block by block, while the
// caller looks at the blocks already read: the kernel's work and the caller's
// then overlap. A short one is read here.
class EntryReader {
public:
    explicit EntryReader(int folderFd); // the descriptor stays the caller's
    ~EntryReader();
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    // The next entry, valid until the next call; nullptr once all are read
    // (or the folder could not be read further).
    const dirent64* Next();

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0; // bytes filled
    };

    Block ReadBlock(Block block) const;
    bool TakeBlock();
    void ReadAhead();

    int fd_;
    Block current_;
    std::size_t position_ = 0;
    bool started_ = false; // the first block was read here
    bool ended_ = false;   // nothing more will come

    // Shared with the thread that reads ahead.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> filled_;
    std::vector<Block> spare_;
    std::size_t inFlight_ = 0; // blocks read ahead and not yet given back
    bool readerDone_ = false;
    bool stopping_ = false;
    std::thread reader_;
};

} // namespace platform
