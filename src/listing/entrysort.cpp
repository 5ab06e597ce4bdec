// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/entrysort.h"

#include "platform/parallelruns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

namespace {

// Most-significant-digit radix sort on the 16 prefix bytes: names of one folder
// tend to share long beginnings ("IMG_000"), which cost a comparison sort on
// every comparison but a radix pass only once. Small buckets and ties beyond
// the prefix go to a comparison sort.
constexpr std::size_t SmallBucket = 48;

unsigned ByteAt(const Entry& entry, int position) {
    const std::uint64_t word = position < 8 ? entry.prefixHigh : entry.prefixLow;
    return static_cast<unsigned>(word >> (8 * (7 - (position & 7)))) & 0xFFu;
}

void SortByComparison(Entry* first, Entry* last, const std::string& buffer) {
    std::sort(first, last,
              [&](const Entry& a, const Entry& b) { return CompareEntries(a, b, buffer) < 0; });
}

// The buckets of a long listing's first pass are sorted on a few threads, a
// piece of the entries each: a piece takes the buckets that start in it.
constexpr std::size_t kEntriesPerThread = 16384;
constexpr std::size_t kMostThreads = 8;

// The entries to sort lie in `from`; their sorted place is `home`, which is
// either `from` itself or the same range of the other array. Each pass scatters
// into the other array and the buckets carry on from there, so an entry is
// copied back home once, when its bucket is finished, not after every pass.
// `shared`: the buckets of this pass may be sorted side by side.
void RadixSort(Entry* from, Entry* other, Entry* home, std::size_t count, int position,
               const std::string& buffer, bool shared = false) {
    const auto finish = [&] {
        if (from != home)
            std::copy_n(from, count, home);
        SortByComparison(home, home + count, buffer);
    };
    if (count <= SmallBucket || position >= 16)
        return finish();
    std::array<std::size_t, 257> starts{};
    const auto countDigits = [&] {
        starts.fill(0);
        for (const Entry* e = from; e != from + count; ++e)
            ++starts[ByteAt(*e, position) + 1];
    };
    countDigits();
    if (starts[ByteAt(*from, position) + 1] == count) {
        // One digit for all: skip every byte the entries share, found in one pass.
        std::uint64_t differHigh = 0, differLow = 0;
        for (const Entry* e = from + 1; e != from + count; ++e) {
            differHigh |= e->prefixHigh ^ from->prefixHigh;
            differLow |= e->prefixLow ^ from->prefixLow;
        }
        position = differHigh  ? std::countl_zero(differHigh) / 8
                   : differLow ? 8 + std::countl_zero(differLow) / 8
                               : 16;
        if (position >= 16)
            return finish();
        countDigits();
    }
    for (std::size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::array<std::size_t, 256> next{};
    std::copy_n(starts.begin(), 256, next.begin());
    for (const Entry* e = from; e != from + count; ++e)
        other[next[ByteAt(*e, position)]++] = *e;
    // Byte 0 marks the end of a short key: that bucket is ordered but for its ties.
    const auto sortBuckets = [&](std::size_t begin, std::size_t end) {
        for (std::size_t digit = 0; digit < 256; ++digit) {
            const std::size_t start = starts[digit];
            const std::size_t size = starts[digit + 1] - start;
            if (size == 0 || start < begin || start >= end)
                continue;
            RadixSort(other + start, from + start, home == from ? from + start : other + start,
                      size, digit == 0 ? 16 : position + 1, buffer);
        }
    };
    if (shared)
        platform::ForEachRun(count, kEntriesPerThread, kMostThreads, sortBuckets);
    else
        sortBuckets(0, count);
}

} // namespace

void SortEntries(std::vector<Entry>& entries, const std::string& buffer) {
    if (entries.size() <= SmallBucket) {
        SortByComparison(entries.data(), entries.data() + entries.size(), buffer);
        return;
    }
    const std::unique_ptr<Entry[]> scratch(new Entry[entries.size()]); // no need to clear it
    RadixSort(entries.data(), scratch.get(), entries.data(), entries.size(), 0, buffer, true);
}
