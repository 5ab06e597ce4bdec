// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/entryreader_posix.h"

#include <system_error>

namespace platform {

namespace {

// A block holds a few thousand entries. The thread reads at most this many
// blocks ahead of the caller, so a caller that is slow holds little memory.
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::size_t kMostBlocksAhead = 16;

} // namespace

EntryReader::EntryReader(int folderFd) : fd_(folderFd) {}

EntryReader::~EntryReader() {
    if (!reader_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reader_.join();
}

EntryReader::Block EntryReader::ReadBlock(Block block) const {
    if (!block.bytes)
        block.bytes = std::make_unique<char[]>(kBlockBytes);
    const ssize_t read = ::getdents64(fd_, block.bytes.get(), kBlockBytes);
    block.size = read > 0 ? std::size_t(read) : 0;
    return block;
}

const dirent64* EntryReader::Next() {
    while (position_ >= current_.size) {
        if (!TakeBlock())
            return nullptr;
        position_ = 0;
    }
    const auto* entry = reinterpret_cast<const dirent64*>(current_.bytes.get() + position_);
    position_ += entry->d_reclen;
    return entry;
}

bool EntryReader::TakeBlock() {
    if (ended_)
        return false;
    if (!started_) {
        // The first block is read here; only a folder that fills most of it
        // is worth a thread.
        started_ = true;
        current_ = ReadBlock(std::move(current_));
        if (current_.size > kBlockBytes / 2) {
            try {
                reader_ = std::thread([this] { ReadAhead(); });
            } catch (const std::system_error&) {
            }
        }
        ended_ = current_.size == 0;
        return !ended_;
    }
    if (!reader_.joinable()) {
        current_ = ReadBlock(std::move(current_));
        ended_ = current_.size == 0;
        return !ended_;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !filled_.empty() || readerDone_; });
    if (filled_.empty()) {
        ended_ = true;
        return false;
    }
    spare_.push_back(std::move(current_));
    current_ = std::move(filled_.front());
    filled_.pop_front();
    --inFlight_;
    lock.unlock();
    changed_.notify_all();
    return true;
}

void EntryReader::ReadAhead() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        changed_.wait(lock, [this] { return stopping_ || inFlight_ < kMostBlocksAhead; });
        if (stopping_)
            break;
        Block block;
        if (!spare_.empty()) {
            block = std::move(spare_.back());
            spare_.pop_back();
        }
        ++inFlight_;
        lock.unlock();
        block = ReadBlock(std::move(block));
        lock.lock();
        if (block.size == 0) {
            --inFlight_;
            break;
        }
        filled_.push_back(std::move(block));
        changed_.notify_all();
    }
    readerDone_ = true;
    changed_.notify_all();
}

} // namespace platform
