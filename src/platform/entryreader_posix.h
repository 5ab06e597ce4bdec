// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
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
// then overlap. A long folder of ext4, whose entries the kernel hands out in
// the order of their names' hashes, is read as a few ranges of hashes side by
// side, each from a descriptor of its own, and handed out range after range:
// the order is the same as in one run. A short folder is read here.
class EntryReader {
public:
    // The descriptor stays the caller's. A thread reads at most `mostBlocksAhead`
    // blocks ahead of the caller (a range of a split folder four times that, as
    // the caller takes its blocks only after those of the ranges before it).
    explicit EntryReader(int folderFd, std::size_t mostBlocksAhead = 16);
    ~EntryReader();
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    // The next entry, valid until the next call; nullptr once all are read
    // (or the folder could not be read further).
    const dirent64* Next();

    // Into how many ranges the folder was split (1: read in one run).
    std::size_t ranges() const { return ranges_.size(); }

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0; // bytes filled
    };

    // A run of the folder's entries read from one descriptor, up to the
    // position where the next range starts; on a thread of its own when one
    // could be started, otherwise here once the caller gets to it.
    struct Range {
        int fd = -1;
        bool ownsFd = false;
        std::uint64_t next = 0;          // the position of the entry read next
        std::uint64_t end = ~0ull;       // entries from here on are the next range's
        std::size_t mostBlocksAhead = 0; // what its thread may read ahead of the caller
        bool finished = false;           // read up to its end (by whoever reads it)

        // Shared with its thread.
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<Block> filled;
        std::vector<Block> spare;
        std::size_t inFlight = 0; // blocks read ahead and not yet given back
        bool readerDone = false;
        bool stopping = false;
        std::thread reader;

        ~Range();
        Block ReadBlock(Block block);
        void ReadAhead();
        bool Take(Block& current); // the range's next block; false once it has none
    };

    void StartRanges();
    bool TakeBlock();

    int fd_;
    std::size_t mostBlocksAhead_;
    Block current_;
    std::size_t position_ = 0;
    bool started_ = false; // the first block was read here
    bool ended_ = false;   // nothing more will come
    std::vector<std::unique_ptr<Range>> ranges_;
    std::size_t range_ = 0; // the one the caller takes blocks from
};

} // namespace platform
