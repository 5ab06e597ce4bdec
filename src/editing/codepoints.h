// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QStringView>

// Character positions in lines count Unicode code points, not UTF-16 units:
// a surrogate pair is one character and is never cut in two.

// True when a surrogate pair starts at offset i.
inline bool IsPairAt(QStringView s, qsizetype i) {
    return i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate();
}

// True when offset i falls between the two halves of a surrogate pair.
inline bool IsInsidePair(QStringView s, qsizetype i) {
    return i > 0 && i < s.size() && s[i - 1].isHighSurrogate() && s[i].isLowSurrogate();
}

// Offset reached after skipping `count` characters from offset `from`, or -1
// when fewer than `count` characters remain.
inline qsizetype SkipCodePoints(QStringView s, qsizetype from, qsizetype count) {
    qsizetype i = from;
    for (; count > 0; --count) {
        if (i >= s.size())
            return -1;
        i += IsPairAt(s, i) ? 2 : 1;
    }
    return i;
}

// Offset where the last `count` characters of s begin, or -1 when s has fewer.
inline qsizetype OffsetFromEnd(QStringView s, qsizetype count) {
    qsizetype i = s.size();
    for (; count > 0; --count) {
        if (i <= 0)
            return -1;
        i -= IsInsidePair(s, i - 1) ? 2 : 1;
    }
    return i;
}
