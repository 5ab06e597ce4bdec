// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An accepted entry of a listing, kept small because a listing may hold a
// million of them: its name lives in one shared buffer, and the first 16 bytes
// of its sort key (or the number it sorts by) sit in the entry itself as two
// big-endian words, so most of the sorting never leaves it. A key longer than
// 16 bytes finds the rest in the buffer: in the name itself (the key is the
// name's ending, as it was written) or right after the name (an upper-cased
// copy). Lengths fit 15 bits: a file name has at most a few hundred bytes
// (NAME_MAX is 255) and upper-casing adds at most half.
struct Entry {
    std::uint64_t prefixHigh;
    std::uint64_t prefixLow;
    std::uint32_t nameOffset;
    std::uint16_t nameLength : 15;
    std::uint16_t nameIsAscii : 1;
    std::uint16_t keyLength : 15;
    std::uint16_t keyTailInName : 1;
};
static_assert(sizeof(Entry) == 24);
static_assert(4 * NAME_MAX < (1 << 15));

// Where key byte 16 on lies in the buffer (for keys longer than 16 bytes).
inline const char* KeyTail(const Entry& entry, const std::string& buffer) {
    const char* nameEnd = buffer.data() + entry.nameOffset + entry.nameLength;
    return entry.keyTailInName ? nameEnd - entry.keyLength + 16 : nameEnd;
}

// Eight bytes in their memory order as one number: bytes compare as the
// numbers do. Keys hold no NUL byte, so zero padding keeps their order.
inline std::uint64_t BigEndianWord(std::uint64_t nativeWord) {
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap64(nativeWord);
    return nativeWord;
}

// -1, 0 or 1 by key: the prefix words, then the rest of the key in the buffer.
inline int CompareEntries(const Entry& a, const Entry& b, const std::string& buffer) {
    if (a.prefixHigh != b.prefixHigh)
        return a.prefixHigh < b.prefixHigh ? -1 : 1;
    if (a.prefixLow != b.prefixLow)
        return a.prefixLow < b.prefixLow ? -1 : 1;
    if (a.keyLength <= 16 || b.keyLength <= 16)
        return a.keyLength < b.keyLength ? -1 : a.keyLength > b.keyLength ? 1 : 0;
    const int result = std::string_view(KeyTail(a, buffer), a.keyLength - 16u)
                           .compare(std::string_view(KeyTail(b, buffer), b.keyLength - 16u));
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// Sorts ascending by key. Equal entries may come out in any order.
void SortEntries(std::vector<Entry>& entries, const std::string& buffer);
