#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An accepted entry of a listing, kept small because a listing may hold a
// million of them: its name lives in one shared buffer, and the first 16 bytes
// of its sort key (or the number it sorts by) sit in the entry itself as two
// big-endian words, so most of the sorting never leaves it. Only a key longer
// than 16 bytes keeps its remaining bytes in the buffer.
struct Entry {
    std::uint64_t prefixHigh;
    std::uint64_t prefixLow;
    std::uint32_t keyTailOffset; // where key byte 16 on lies in the buffer
    std::uint32_t keyLength;
    std::uint32_t nameOffset;
    std::uint32_t nameLength : 31;
    std::uint32_t nameIsAscii : 1;
};

// Eight bytes in their memory order as one number: bytes compare as the
// numbers do. Keys hold no NUL byte, so zero padding keeps their order.
inline std::uint64_t BigEndianWord(std::uint64_t nativeWord)
{
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap64(nativeWord);
    return nativeWord;
}

// -1, 0 or 1 by key: the prefix words, then the rest of the key in the buffer.
inline int CompareEntries(const Entry& a, const Entry& b, const std::string& buffer)
{
    if (a.prefixHigh != b.prefixHigh)
        return a.prefixHigh < b.prefixHigh ? -1 : 1;
    if (a.prefixLow != b.prefixLow)
        return a.prefixLow < b.prefixLow ? -1 : 1;
    if (a.keyLength <= 16 || b.keyLength <= 16)
        return a.keyLength < b.keyLength ? -1 : a.keyLength > b.keyLength ? 1 : 0;
    const int result = std::string_view(buffer.data() + a.keyTailOffset, a.keyLength - 16)
                           .compare(std::string_view(buffer.data() + b.keyTailOffset, b.keyLength - 16));
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// Sorts ascending by key. Equal entries may come out in any order.
void SortEntries(std::vector<Entry>& entries, const std::string& buffer);
