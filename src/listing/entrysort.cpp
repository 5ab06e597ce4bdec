#include "listing/entrysort.h"

#include "listing/sortkeys.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

std::uint64_t BigEndianPrefix(const char* bytes, std::size_t length)
{
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, std::min<std::size_t>(length, 8));
    if constexpr (std::endian::native == std::endian::little)
        value = __builtin_bswap64(value);
    return value;
}

int CompareEntries(const Entry& a, const Entry& b, const std::string& buffer)
{
    if (a.prefixHigh != b.prefixHigh)
        return a.prefixHigh < b.prefixHigh ? -1 : 1;
    if (a.prefixLow != b.prefixLow)
        return a.prefixLow < b.prefixLow ? -1 : 1;
    if (a.keyLength <= 16 && b.keyLength <= 16)
        return a.keyLength < b.keyLength ? -1 : a.keyLength > b.keyLength ? 1 : 0;
    return CompareSortKeys(std::string_view(buffer.data() + a.keyOffset + 16, a.keyLength - 16),
                           std::string_view(buffer.data() + b.keyOffset + 16, b.keyLength - 16));
}

namespace {

// Most-significant-digit radix sort on the 16 prefix bytes: names of one folder
// tend to share long beginnings ("IMG_000"), which cost a comparison sort on
// every comparison but a radix pass only once. Small buckets and ties beyond
// the prefix go to a comparison sort.
constexpr std::size_t SmallBucket = 48;

unsigned ByteAt(const Entry& entry, int position)
{
    const std::uint64_t word = position < 8 ? entry.prefixHigh : entry.prefixLow;
    return static_cast<unsigned>(word >> (8 * (7 - (position & 7)))) & 0xFFu;
}

void SortByComparison(Entry* first, Entry* last, const std::string& buffer)
{
    std::sort(first, last, [&](const Entry& a, const Entry& b) { return CompareEntries(a, b, buffer) < 0; });
}

void RadixSort(Entry* first, Entry* last, Entry* scratch, int position, const std::string& buffer)
{
    const auto count = static_cast<std::size_t>(last - first);
    if (count < 2)
        return;
    if (count <= SmallBucket || position >= 16) {
        SortByComparison(first, last, buffer);
        return;
    }
    // Skip the bytes that every entry shares, found in one pass.
    std::uint64_t differHigh = 0, differLow = 0;
    for (const Entry* e = first + 1; e != last; ++e) {
        differHigh |= e->prefixHigh ^ first->prefixHigh;
        differLow |= e->prefixLow ^ first->prefixLow;
    }
    const int firstDiffering =
        differHigh ? std::countl_zero(differHigh) / 8 : differLow ? 8 + std::countl_zero(differLow) / 8 : 16;
    position = std::max(position, firstDiffering);
    if (position >= 16) {
        SortByComparison(first, last, buffer);
        return;
    }
    std::array<std::size_t, 257> starts{};
    for (const Entry* e = first; e != last; ++e)
        ++starts[ByteAt(*e, position) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::array<std::size_t, 256> next{};
    std::copy_n(starts.begin(), 256, next.begin());
    for (const Entry* e = first; e != last; ++e)
        scratch[next[ByteAt(*e, position)]++] = *e;
    std::copy_n(scratch, count, first);
    // Byte 0 marks the end of a short key: that bucket is fully ordered except for ties.
    for (std::size_t digit = 0; digit < 256; ++digit) {
        Entry* bucketFirst = first + starts[digit];
        Entry* bucketLast = first + starts[digit + 1];
        if (digit == 0)
            SortByComparison(bucketFirst, bucketLast, buffer);
        else
            RadixSort(bucketFirst, bucketLast, scratch, position + 1, buffer);
    }
}

} // namespace

void SortEntries(std::vector<Entry>& entries, const std::string& buffer)
{
    if (entries.size() <= SmallBucket) {
        SortByComparison(entries.data(), entries.data() + entries.size(), buffer);
        return;
    }
    const std::unique_ptr<Entry[]> scratch(new Entry[entries.size()]); // no need to clear it
    RadixSort(entries.data(), entries.data() + entries.size(), scratch.get(), 0, buffer);
}
