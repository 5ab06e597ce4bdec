#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An accepted entry of a listing, kept small because a listing may hold a
// million of them: its name and sort key live in one shared buffer, and the
// first 16 bytes of the key (or the number it sorts by) sit in the entry
// itself as two big-endian words, so most of the sorting never leaves it.
struct Entry {
    std::uint64_t prefixHigh;
    std::uint64_t prefixLow;
    std::uint32_t keyOffset;
    std::uint32_t keyLength;
    std::uint32_t nameOffset;
    std::uint32_t nameLength : 31;
    std::uint32_t nameIsAscii : 1;
};

// The first (up to) 8 bytes as a big-endian word, zero-padded. Keys hold no
// NUL byte, so padding keeps their byte order.
std::uint64_t BigEndianPrefix(const char* bytes, std::size_t length);

// -1, 0 or 1 by key: the prefix words, then the rest of the key in the buffer.
int CompareEntries(const Entry& a, const Entry& b, const std::string& buffer);

// Sorts ascending by key. Equal entries may come out in any order.
void SortEntries(std::vector<Entry>& entries, const std::string& buffer);
