// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// The text of a plain-text file. A byte-order mark chooses UTF-8, UTF-16 LE or
// UTF-16 BE and is removed; without one, NUL bytes mostly at odd (even)
// places mean UTF-16 LE (BE), else the bytes are read as UTF-8 when they are
// valid UTF-8, else as Windows-1252 (see codepages.h). Line breaks (CR LF,
// LF, CR) are kept as they are. Malformed sequences after a byte-order mark,
// an odd final byte of UTF-16 and unpaired UTF-16 surrogates give U+FFFD.
QString DecodeFileText(QByteArrayView bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no
// sequence cut off at the end.
bool IsValidUtf8(QByteArrayView bytes);
