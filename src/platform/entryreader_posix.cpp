// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/entryreader_posix.h"

#include <algorithm>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

// A block holds a few thousand entries; a caller that is slow holds only the
// few blocks read ahead of it.
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::size_t kRangeReadsFurtherAhead = 4;

// ext4 hands out the entries of a hashed folder in the order of the 64-bit
// positions it makes of their names' hashes; no entry sits at or past this one.
constexpr std::uint64_t kHashedEnd = 0x7fffffffffffffffull;
// Below this, a position is no 64-bit hash position (the first named entry
// has one of at least this).
constexpr std::uint64_t kLeastHashPosition = 1ull << 32;
// Each range holds about this many entries, and a folder is split into at
// most this many ranges.
constexpr std::uint64_t kEntriesPerRange = 4096;
constexpr std::size_t kMostRanges = 8;

const dirent64* EntryAt(const char* bytes, std::size_t at) {
    return reinterpret_cast<const dirent64*>(bytes + at);
}

// The position after the last entry of a block, and how many entries it holds;
// {0, 0} unless each entry's position lies past the one before it.
std::pair<std::uint64_t, std::size_t> PositionAfter(const char* bytes, std::size_t size) {
    std::uint64_t last = 0;
    std::size_t count = 0;
    for (std::size_t at = 0; at < size; at += EntryAt(bytes, at)->d_reclen, ++count) {
        const auto next = std::uint64_t(EntryAt(bytes, at)->d_off);
        if (next <= last)
            return {0, 0};
        last = next;
    }
    return {last, count};
}

// Whether the kernel hands out the folder's entries in the order of its hash
// positions: an ext4 folder that keeps a hash index.
bool IsHashedFolder(int fd) {
    struct statfs fs {};
    int flags = 0;
    return ::fstatfs(fd, &fs) == 0 && fs.f_type == EXT4_SUPER_MAGIC &&
           ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_INDEX_FL) != 0;
}

struct RangeStart {
    int fd;              // its own descriptor, at the position
    std::uint64_t start; // the exact position of its first entry
};

// Descriptors of the folder for the ranges after the first, when the folder is
// long enough to split: hash positions are spread evenly, so the first block
// (which ends at `after`) tells how many entries there are. Each range starts
// at an entry's own position: the second entry at or after the even split (the
// first one's position is not told, only the one after it).
std::vector<RangeStart> StartsOfRanges(int fd, std::uint64_t after, std::size_t entries) {
    std::vector<RangeStart> starts;
    if (after < kLeastHashPosition || after >= kHashedEnd || !IsHashedFolder(fd))
        return starts;
    const double share = double(after) / double(kHashedEnd);
    const auto expected = std::uint64_t(double(entries) / share);
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count =
        std::min<std::uint64_t>({expected / kEntriesPerRange, kMostRanges, cores});
    std::uint64_t last = after;
    for (std::size_t k = 1; k < count; ++k) {
        const std::uint64_t even = after + (kHashedEnd - after) / count * k;
        const int own = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        alignas(dirent64) char probe[1024]; // room for an entry of the longest name
        const ssize_t read = own < 0 || ::lseek(own, off_t(even), SEEK_SET) < 0
                                 ? -1
                                 : ::getdents64(own, probe, sizeof probe);
        const std::uint64_t start = read > 0 ? std::uint64_t(EntryAt(probe, 0)->d_off) : 0;
        if (read > 0 && start > last && start < kHashedEnd &&
            ::lseek(own, off_t(start), SEEK_SET) == off_t(start)) {
            starts.push_back({own, start});
            last = start;
            continue;
        }
        if (own >= 0)
            ::close(own);
        if (read < 0) { // the folder cannot be read so: in one run, as before
            for (const RangeStart& made : starts)
                ::close(made.fd);
            starts.clear();
            return starts;
        }
    }
    return starts;
}

} // namespace

EntryReader::EntryReader(int folderFd, std::size_t mostBlocksAhead)
    : fd_(folderFd), mostBlocksAhead_(std::max<std::size_t>(mostBlocksAhead, 1)) {}

EntryReader::~EntryReader() = default;

EntryReader::Range::~Range() {
    if (reader.joinable()) {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        reader.join();
    }
    if (ownsFd)
        ::close(fd);
}

EntryReader::Block EntryReader::Range::ReadBlock(Block block) {
    if (!block.bytes)
        block.bytes = std::make_unique<char[]>(kBlockBytes);
    block.size = 0;
    if (finished)
        return block;
    const ssize_t read = ::getdents64(fd, block.bytes.get(), kBlockBytes);
    if (read <= 0) {
        finished = true;
        return block;
    }
    block.size = std::size_t(read);
    if (end == ~0ull)
        return block;
    // Each entry's position is the one the entry before it tells.
    for (std::size_t at = 0; at < block.size; at += EntryAt(block.bytes.get(), at)->d_reclen) {
        if (next >= end) {
            block.size = at;
            break;
        }
        next = std::uint64_t(EntryAt(block.bytes.get(), at)->d_off);
    }
    finished = next >= end;
    return block;
}

void EntryReader::Range::ReadAhead() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        changed.wait(lock, [this] { return stopping || inFlight < mostBlocksAhead; });
        if (stopping)
            break;
        Block block;
        if (!spare.empty()) {
            block = std::move(spare.back());
            spare.pop_back();
        }
        ++inFlight;
        lock.unlock();
        block = ReadBlock(std::move(block));
        lock.lock();
        if (block.size == 0) {
            --inFlight;
            break;
        }
        filled.push_back(std::move(block));
        changed.notify_all();
    }
    readerDone = true;
    changed.notify_all();
}

bool EntryReader::Range::Take(Block& current) {
    if (!reader.joinable()) {
        current = ReadBlock(std::move(current));
        return current.size > 0;
    }
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !filled.empty() || readerDone; });
    if (filled.empty())
        return false;
    spare.push_back(std::move(current));
    current = std::move(filled.front());
    filled.pop_front();
    --inFlight;
    lock.unlock();
    changed.notify_all();
    return true;
}

const dirent64* EntryReader::Next() {
    while (position_ >= current_.size) {
        if (!TakeBlock())
            return nullptr;
        position_ = 0;
    }
    const auto* entry = EntryAt(current_.bytes.get(), position_);
    position_ += entry->d_reclen;
    return entry;
}

void EntryReader::StartRanges() {
    const auto [after, entries] = PositionAfter(current_.bytes.get(), current_.size);
    const std::vector<RangeStart> starts = StartsOfRanges(fd_, after, entries);
    // The first range goes on from the first block on the caller's descriptor.
    auto first = std::make_unique<Range>();
    first->fd = fd_;
    first->next = after;
    first->end = starts.empty() ? ~0ull : starts.front().start;
    const std::size_t ofARange = mostBlocksAhead_ * kRangeReadsFurtherAhead;
    first->mostBlocksAhead = starts.empty() ? mostBlocksAhead_ : ofARange;
    ranges_.push_back(std::move(first));
    for (std::size_t k = 0; k < starts.size(); ++k) {
        auto range = std::make_unique<Range>();
        range->fd = starts[k].fd;
        range->ownsFd = true;
        range->next = starts[k].start;
        range->end = k + 1 < starts.size() ? starts[k + 1].start : ~0ull;
        range->mostBlocksAhead = ofARange;
        ranges_.push_back(std::move(range));
    }
    for (const auto& range : ranges_) {
        try {
            range->reader = std::thread([range = range.get()] { range->ReadAhead(); });
        } catch (const std::system_error&) {
            // Read here once the caller gets to it.
        }
    }
}

bool EntryReader::TakeBlock() {
    if (ended_)
        return false;
    if (!started_) {
        // The first block is read here; only a folder that fills most of it
        // is worth a thread.
        started_ = true;
        auto only = std::make_unique<Range>();
        only->fd = fd_;
        current_ = only->ReadBlock(std::move(current_));
        ended_ = current_.size == 0;
        if (current_.size > kBlockBytes / 2)
            StartRanges();
        else
            ranges_.push_back(std::move(only)); // read here, block by block
        return !ended_;
    }
    for (; range_ < ranges_.size(); ++range_)
        if (ranges_[range_]->Take(current_))
            return true;
    ended_ = true;
    return false;
}

} // namespace platform
