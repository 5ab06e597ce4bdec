#include "listing/entrysort.h"

#include "listing/sortkeys.h"

#include <algorithm>
#include <array>

std::uint64_t BigEndianPrefix(const char* bytes, std::size_t length)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value = (value << 8) | (i < length ? static_cast<unsigned char>(bytes[i]) : 0u);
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
    std::array<std::size_t, 257> starts{};
    // Skip positions where every entry has the same byte.
    for (;;) {
        starts.fill(0);
        for (const Entry* e = first; e != last; ++e)
            ++starts[ByteAt(*e, position) + 1];
        if (std::count(starts.begin() + 1, starts.end(), count) == 0)
            break;
        if (++position >= 16) {
            SortByComparison(first, last, buffer);
            return;
        }
    }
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
    std::vector<Entry> scratch(entries.size());
    RadixSort(entries.data(), entries.data() + entries.size(), scratch.data(), 0, buffer);
}
