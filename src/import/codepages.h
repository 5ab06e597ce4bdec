// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// Windows-1252, the code page of text written on Western Windows systems.
// The five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) give
// U+FFFD: a visible mark in the import list rather than an invisible control
// character in a file name.
char16_t Windows1252ToUnicode(unsigned char byte);
QString DecodeWindows1252(QByteArrayView bytes);

// Bytes in a Windows code page number, as RTF names them (\ansicpgN, \cpgN).
// 1252 uses the table above, 28591 and 20127 are Latin-1, 65001 is UTF-8;
// other pages use Qt's decoder for "windows-N" / "cpN" where this Qt build has
// one, and fall back to Latin-1 where it has none.
class CodePageDecoder {
public:
    explicit CodePageDecoder(int codePage);

    // Each call decodes a complete run of bytes; nothing carries over.
    QString decode(QByteArrayView bytes);

    // False when the page is unknown here and Latin-1 stands in for it.
    bool isExact() const { return kind_ != Kind::Latin1Fallback; }

private:
    enum class Kind { Windows1252, Latin1, Utf8, Qt, Latin1Fallback };
    Kind kind_ = Kind::Latin1Fallback;
    QStringDecoder decoder_;
};
