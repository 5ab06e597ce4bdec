// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/naturalkey.h"

#include "platform/unicodecase.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Key bytes, lowest first. The end mark closes each section of the key and
// sits below every byte a section holds, so a shorter section sorts first.
constexpr unsigned char EndMark = 0x01;
// Controls, then space and ASCII punctuation in the order of the Unicode
// collation (so "a_b" and "a-b" come before "ab", as in a file manager),
// then punctuation, symbols and spaces beyond ASCII (this byte followed by
// the character), then numbers (by length, then digits), then letters.
constexpr std::string_view PunctuationOrder = " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";
constexpr unsigned char FirstControl = 0x02;
constexpr unsigned char FirstPunctuation = FirstControl + 32;
constexpr unsigned char OtherPunctuation = FirstPunctuation + PunctuationOrder.size();
constexpr unsigned char FirstNumber = OtherPunctuation + 1;
constexpr unsigned char FirstLetter = FirstNumber + 10;
// Bytes that are not UTF-8 (never in a listed name): this byte, then the byte.
constexpr unsigned char NotText = 0xFE;

struct PrimaryTable {
    std::array<unsigned char, 128> caseless{};
    std::array<unsigned char, 128> caseSensitive{};
};

// The primary byte of each ASCII character but the digits. Letters ignoring
// case share a byte; case-sensitive, every capital comes before every small
// letter, as in the name sort. The last small letter gets 0x81, which is
// still one byte of its own: a key compares unit by unit, so it never meets
// a UTF-8 continuation byte.
constexpr PrimaryTable MakePrimaryTable() {
    PrimaryTable table;
    unsigned char next = FirstControl;
    for (unsigned c = 0; c < 0x20; ++c)
        table.caseless[c] = table.caseSensitive[c] = next++;
    table.caseless[0x7F] = table.caseSensitive[0x7F] = next++;
    for (const char c : PunctuationOrder)
        table.caseless[static_cast<unsigned char>(c)] =
            table.caseSensitive[static_cast<unsigned char>(c)] = next++;
    for (unsigned i = 0; i < 26; ++i) {
        table.caseless['A' + i] = table.caseless['a' + i] =
            static_cast<unsigned char>(FirstLetter + i);
        table.caseSensitive['A' + i] = static_cast<unsigned char>(FirstLetter + i);
        table.caseSensitive['a' + i] = static_cast<unsigned char>(FirstLetter + 26 + i);
    }
    return table;
}
constexpr PrimaryTable Primary = MakePrimaryTable();
static_assert(FirstLetter + 52 <= 0x100);

// The combining diacritics (U+0300 to U+036F) in the order the Unicode
// collation gives their accents: acute before grave before circumflex...
constexpr char16_t AccentOrder[] = {
    0x034F, 0x0332, 0x0313, 0x0343, 0x0314, 0x0301, 0x0341, 0x0300, 0x0340, 0x0306, 0x0302, 0x030C,
    0x030A, 0x0342, 0x0308, 0x0344, 0x030B, 0x0303, 0x0307, 0x0338, 0x0327, 0x0328, 0x0304, 0x030D,
    0x030E, 0x0312, 0x0315, 0x031A, 0x033D, 0x033E, 0x033F, 0x0346, 0x034A, 0x034B, 0x034C, 0x0350,
    0x0351, 0x0352, 0x0357, 0x035B, 0x035D, 0x035E, 0x0316, 0x0317, 0x0318, 0x0319, 0x031C, 0x031D,
    0x031E, 0x031F, 0x0320, 0x0329, 0x032A, 0x032B, 0x032C, 0x032F, 0x0333, 0x033A, 0x033B, 0x033C,
    0x0347, 0x0348, 0x0349, 0x034D, 0x034E, 0x0353, 0x0354, 0x0355, 0x0356, 0x0359, 0x035A, 0x035C,
    0x035F, 0x0362, 0x0336, 0x0337, 0x0335, 0x0305, 0x0309, 0x030F, 0x0310, 0x0311, 0x031B, 0x0321,
    0x0322, 0x0323, 0x0324, 0x0325, 0x0326, 0x032D, 0x032E, 0x0330, 0x0331, 0x0334, 0x0339, 0x0345,
    0x0358, 0x0360, 0x0361, 0x0363, 0x0368, 0x0369, 0x0364, 0x036A, 0x0365, 0x036B, 0x0366, 0x036C,
    0x036D, 0x0367, 0x036E, 0x036F};
static_assert(std::size(AccentOrder) == 0x70);

constexpr std::array<unsigned char, 0x70> MakeAccentRanks() {
    std::array<unsigned char, 0x70> ranks{};
    for (unsigned i = 0; i < std::size(AccentOrder); ++i)
        ranks[AccentOrder[i] - 0x300] = static_cast<unsigned char>(i);
    return ranks;
}
constexpr std::array<unsigned char, 0x70> AccentRanks = MakeAccentRanks();

// Latin letters that collation places beside a base letter, or reads as two,
// though Unicode gives them no decomposition: the small letter, its base
// letters, and what marks it as itself (the letter, written as an accent).
struct SpelledLetter {
    char32_t letter;
    const char* base;
};
constexpr SpelledLetter SpelledLetters[] = {
    {U'\u00DF', "ss"}, {U'\u00E6', "ae"}, {U'\u00F0', "d"}, {U'\u00F8', "o"},  {U'\u0111', "d"},
    {U'\u0127', "h"},  {U'\u0131', "i"},  {U'\u0142', "l"}, {U'\u0153', "oe"}, {U'\u0167', "t"},
};

const SpelledLetter* SpelledLetterOf(char32_t small) {
    for (const SpelledLetter& spelled : SpelledLetters) {
        if (spelled.letter == small)
            return &spelled;
    }
    return nullptr;
}

// Writes a code point as UTF-8 at p; returns the end.
char* PutUtf8(char32_t c, char* p) {
    if (c < 0x80) {
        *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return p;
}

void AppendUtf8(char32_t c, std::string& out) {
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(PutUtf8(c, bytes) - bytes));
}

// The code point at `i` and the bytes it takes; an invalid sequence is one
// byte that stands for itself, reported as 0xFFFFFFFF.
constexpr char32_t Invalid = 0xFFFFFFFF;
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char b = p[i];
    length = 1;
    std::size_t extra;
    char32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        c = b & 0x07;
    } else {
        return Invalid;
    }
    if (i + extra >= text.size())
        return Invalid;
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((p[i + k] & 0xC0) != 0x80)
            return Invalid;
        c = (c << 6) | (p[i + k] & 0x3F);
    }
    const char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return Invalid;
    length = extra + 1;
    return c;
}

bool IsMark(QChar::Category category) {
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool IsPunctuationOrSymbol(QChar::Category category) {
    return (category >= QChar::Punctuation_Connector && category <= QChar::Symbol_Other) ||
           (category >= QChar::Separator_Space && category <= QChar::Separator_Paragraph);
}

// The letter a character is written with and the accents on it: "é" and
// "e" + U+0301 both give "e" and U+0301, the full-width "Ａ" gives "A".
// Hangul syllables stay whole: their parts are letters, not accents.
char32_t BaseOf(char32_t c, std::u32string& marks) {
    for (;;) {
        if (c >= 0xAC00 && c <= 0xD7A3)
            return c;
        const QChar::Decomposition tag = QChar::decompositionTag(c);
        if (tag != QChar::Canonical && tag != QChar::Wide && tag != QChar::Narrow)
            return c;
        const QList<uint> parts = QChar::decomposition(c).toUcs4();
        if (parts.isEmpty())
            return c;
        marks.insert(marks.begin(), parts.begin() + 1, parts.end());
        c = parts.first();
    }
}

// The value of a decimal digit of any script, or -1.
int DigitValueOf(char32_t c) {
    if (c < 0x80)
        return c >= U'0' && c <= U'9' ? int(c - U'0') : -1;
    if (c == Invalid || QChar::category(c) != QChar::Number_DecimalDigit)
        return -1;
    return QChar::digitValue(c);
}

} // namespace

void AppendNaturalSortKey(std::string_view utf8Name, bool caseSensitive, std::string& out) {
    TNaturalKeyScratch scratch;
    AppendNaturalSortKey(utf8Name, caseSensitive, out, scratch);
}

void AppendNaturalSortKey(std::string_view utf8Name, bool caseSensitive, std::string& out,
                          TNaturalKeyScratch& scratch) {
    const auto& table = caseSensitive ? Primary.caseSensitive : Primary.caseless;
    std::string& zeros = scratch.zeros;     // leading zeros of each number, plus one
    std::string& accents = scratch.accents; // the second section: accents by position
    std::u32string& marks = scratch.marks;
    zeros.clear();
    accents.clear();

    std::size_t unit = 0; // units of the first section written so far
    // Accents on the unit before: the earlier a unit, the higher its byte,
    // so that of two names that differ in one accent, the one whose first
    // accent comes later sorts first ("eé" before "ée"), as in collation.
    // Each accent is written with its unit, so a name written decomposed
    // ("e" + U+0301) gets the same key section as one written precomposed.
    const auto addAccents = [&](std::size_t at, std::u32string_view found) {
        for (const char32_t mark : found) {
            accents += static_cast<char>(0xFF - std::min<std::size_t>(at, 0xFD));
            if (mark >= 0x300 && mark < 0x370)
                accents += static_cast<char>(0x02 + AccentRanks[mark - 0x300]);
            else
                AppendUtf8(mark, accents);
        }
    };

    // The first section is written in place: a character of n bytes gives
    // at most n + 1 (a 2-byte letter can fold to a 3-byte one), a number at
    // most its digits and two length bytes, so three bytes per byte suffice.
    const std::size_t size = utf8Name.size();
    const std::size_t start = out.size();
    out.resize(start + 3 * size + 2);
    char* p = out.data() + start;
    for (std::size_t i = 0; i < size;) {
        const auto byte = static_cast<unsigned char>(utf8Name[i]);
        std::size_t length = 1;
        const char32_t c = byte < 0x80 ? byte : DecodeAt(utf8Name, i, length);
        int value = DigitValueOf(c);
        if (value >= 0) {
            // A run of significant digits as its length, then the digits
            // ('0'..'9'), so that numbers compare by value whatever their
            // length. One byte carries lengths beyond eight: a name holds at
            // most a few hundred digits.
            char* const lead = p;
            char* const first = p + 2;
            p = first;
            std::size_t leading = 0;
            do {
                if (value == 0 && p == first)
                    ++leading;
                else
                    *p++ = static_cast<char>('0' + value);
                i += length;
                if (i >= size)
                    break;
                const auto next = static_cast<unsigned char>(utf8Name[i]);
                length = 1;
                value = DigitValueOf(next < 0x80 ? next : DecodeAt(utf8Name, i, length));
            } while (value >= 0);
            const auto digits = static_cast<std::size_t>(p - first);
            if (digits < 9) {
                lead[0] = static_cast<char>(FirstNumber + digits);
                std::memmove(lead + 1, first, digits);
                p = lead + 1 + digits;
            } else {
                lead[0] = static_cast<char>(FirstNumber + 9);
                lead[1] = static_cast<char>(std::min<std::size_t>(digits - 8, 0xFF));
            }
            zeros += static_cast<char>(std::min<std::size_t>(leading + 1, 0xFF));
            ++unit;
            continue;
        }
        i += length;
        if (c < 0x80) {
            *p++ = static_cast<char>(table[c]);
            ++unit;
            continue;
        }
        if (c == Invalid) {
            *p++ = static_cast<char>(NotText);
            *p++ = static_cast<char>(byte);
            ++unit;
            continue;
        }
        const QChar::Category category = QChar::category(c);
        if (IsMark(category)) { // belongs to the unit before it
            const char32_t mark[] = {c};
            addAccents(unit == 0 ? 0 : unit - 1, std::u32string_view(mark, 1));
            continue;
        }
        const char32_t small = platform::SimpleLower(c);
        if (const SpelledLetter* spelled = SpelledLetterOf(small)) {
            const char32_t accent[] = {small};
            addAccents(unit, std::u32string_view(accent, 1));
            const bool capital = caseSensitive && small != c;
            for (const char* b = spelled->base; *b; ++b, ++unit)
                *p++ = static_cast<char>(table[capital ? *b - 32 : *b]);
            continue;
        }
        marks.clear();
        const char32_t base = BaseOf(c, marks);
        if (base < 0x80 && !(base >= U'0' && base <= U'9')) {
            *p++ = static_cast<char>(table[base]);
        } else if (IsPunctuationOrSymbol(QChar::category(base))) {
            *p++ = static_cast<char>(OtherPunctuation);
            p = PutUtf8(base, p);
        } else {
            p = PutUtf8(caseSensitive ? base : platform::CaselessKey(base), p);
        }
        if (!marks.empty())
            addAccents(unit, marks);
        ++unit;
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    out += static_cast<char>(EndMark);
    out += accents;
    out += static_cast<char>(EndMark);
    out += zeros;
    out += utf8Name;
}

std::string NaturalSortKeyOf(std::string_view utf8Name, bool caseSensitive) {
    std::string key;
    AppendNaturalSortKey(utf8Name, caseSensitive, key);
    return key;
}
