// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/linebreaks.h"

namespace {

// Characters to add: one for each lone CR or LF, two for a last line without
// a line break.
qsizetype MissingLength(const char16_t* data, qsizetype size) {
    qsizetype missing = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c == u'\r') {
            if (i + 1 < size && data[i + 1] == u'\n')
                ++i;
            else
                ++missing;
        } else if (c == u'\n') {
            ++missing;
        }
    }
    if (size > 0 && data[size - 1] != u'\r' && data[size - 1] != u'\n')
        missing += 2;
    return missing;
}

} // namespace

void EndLinesWithCrLf(QString& text) {
    const qsizetype size = text.size();
    const qsizetype missing =
        MissingLength(reinterpret_cast<const char16_t*>(text.constData()), size);
    if (missing == 0)
        return;
    text.resize(size + missing);
    char16_t* data = reinterpret_cast<char16_t*>(text.data());

    // From the back: the write position stays ahead of the read position
    // until nothing is missing any more, after which the rest is in place.
    qsizetype out = size + missing;
    if (data[size - 1] != u'\r' && data[size - 1] != u'\n') {
        data[--out] = u'\n';
        data[--out] = u'\r';
    }
    for (qsizetype i = size - 1; i >= 0 && out > i + 1; --i) {
        const char16_t c = data[i];
        if (c == u'\n' || c == u'\r') {
            const bool pair = c == u'\n' && i > 0 && data[i - 1] == u'\r';
            data[--out] = u'\n';
            data[--out] = u'\r';
            if (pair)
                --i;
        } else {
            data[--out] = c;
        }
    }
}

QString LinesEndedWithCrLf(const QString& text) {
    QString result = text;
    EndLinesWithCrLf(result);
    return result;
}
