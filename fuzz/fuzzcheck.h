// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <cstdio>
#include <cstdlib>

// A broken promise is a finding like a crash: print it and abort, so that
// libFuzzer saves the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed at %s:%d: %s\n", __FILE__, __LINE__, #condition);   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzzcheck {

// The text with its line breaks and other control characters made visible.
inline QByteArray Shown(QStringView text) {
    QByteArray out;
    for (const QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.isSurrogate())
            out += "<" + QByteArray::number(ch.unicode(), 16) + ">";
        else
            out += QString(ch).toUtf8();
    }
    return out;
}

inline bool HasLineBreak(QStringView text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// Every line ends in CR LF, and no CR or LF stands alone.
inline bool AllCrLf(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return false;
        if (text[i] == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                return false;
            ++i;
        }
    }
    return text.isEmpty() || text.endsWith(u"\r\n");
}

} // namespace fuzzcheck
