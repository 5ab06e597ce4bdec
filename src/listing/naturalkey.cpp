#include "listing/naturalkey.h"

#include "listing/sortkeys.h"

#include <algorithm>

namespace {

// Marks the end of the part that compares by value: below every byte that
// part holds, since bytes 0x01 and 0x02 of a name are written escaped.
constexpr char EndMark = '\x01';
constexpr char Escape = '\x02';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of significant digits as its length, then the digits. The length is
// written with bytes '0'..'9' so that a number sorts against other text as
// its digits would: '0' + length below 9; '9' and one more byte beyond.
// A name holds at most a few hundred digits, so one byte carries the rest.
void AppendNumber(std::string_view digits, std::string& out)
{
    const std::size_t length = digits.size();
    if (length < 9) {
        out += static_cast<char>('0' + length);
    } else {
        out += '9';
        out += static_cast<char>(std::min<std::size_t>(length - 8, 0xFF));
    }
    out += digits;
}

} // namespace

void AppendNaturalSortKey(std::string_view utf8Name, bool caseSensitive, std::string& out)
{
    TNaturalKeyScratch scratch;
    AppendNaturalSortKey(utf8Name, caseSensitive, out, scratch);
}

void AppendNaturalSortKey(std::string_view utf8Name, bool caseSensitive, std::string& out,
                          TNaturalKeyScratch& scratch)
{
    // Text runs fold as the name sort folds them; folding never makes or
    // unmakes an ASCII digit, so the runs of the folded name are the name's.
    std::string& folded = scratch.folded;
    folded.clear();
    AppendSortKey(utf8Name, TSortSettings{skName, false, caseSensitive}, folded);

    std::string& zeros = scratch.zeros; // leading zeros of each digit run, plus one
    zeros.clear();
    const std::size_t size = folded.size();
    for (std::size_t i = 0; i < size;) {
        const char c = folded[i];
        if (!IsDigit(c)) {
            if (c == EndMark || c == Escape)
                out += Escape;
            out += c;
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < size && IsDigit(folded[i]))
            ++i;
        const std::size_t runLength = i - start;
        while (start < i && folded[start] == '0')
            ++start;
        zeros += static_cast<char>(std::min<std::size_t>(runLength - (i - start) + 1, 0xFF));
        AppendNumber(std::string_view(folded).substr(start, i - start), out);
    }
    out += EndMark;
    out += zeros;
    out += utf8Name;
}

std::string NaturalSortKeyOf(std::string_view utf8Name, bool caseSensitive)
{
    std::string key;
    AppendNaturalSortKey(utf8Name, caseSensitive, key);
    return key;
}
