// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/codepages.h"

namespace {

// Turns bytes of a numbered Windows code page into UTF-16. The CodePageDecoder constructor settles
// once how a page is read, and decode() only branches on that choice, so an unsupported page ends
// up as Latin-1 instead of an error.
constexpr char16_t kUndefined = u'\uFFFD';

// 0x80..0x9F; every other byte is its Latin-1 value.
constexpr char16_t kHighControls[32] = {
    u'\u20AC',  kUndefined, u'\u201A', u'\u0192', u'\u201E', u'\u2026',  u'\u2020', u'\u2021',
    u'\u02C6',  u'\u2030',  u'\u0160', u'\u2039', u'\u0152', kUndefined, u'\u017D', kUndefined,
    kUndefined, u'\u2018',  u'\u2019', u'\u201C', u'\u201D', u'\u2022',  u'\u2013', u'\u2014',
    u'\u02DC',  u'\u2122',  u'\u0161', u'\u203A', u'\u0153', kUndefined, u'\u017E', u'\u0178',
};

} // namespace

char16_t Windows1252ToUnicode(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : char16_t(byte);
}

QString DecodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    // Each byte gives exactly one UTF-16 unit, so the string gets its final size up front and is
    // filled in place.
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = Windows1252ToUnicode(static_cast<unsigned char>(bytes[i]));
    return text;
}

CodePageDecoder::CodePageDecoder(int codePage) {
    switch (codePage) {
    case 1252:
        kind_ = Kind::Windows1252;
        return;
    case 20127:
    case 28591:
        kind_ = Kind::Latin1;
        return;
    case 65001:
        kind_ = Kind::Utf8;
        return;
    default:
        break;
    }
    // Zero and negative numbers keep the initial Latin1Fallback.
    if (codePage <= 0)
        return;
    const QByteArray number = QByteArray::number(codePage);
    // The first name Qt accepts wins: 1251 is tried as "windows-1251", then as "cp1251". If
    // neither is valid, kind_ stays Latin1Fallback.
    for (const QByteArray& name : {"windows-" + number, "cp" + number}) {
        QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
        if (decoder.isValid()) {
            decoder_ = std::move(decoder);
            kind_ = Kind::Qt;
            return;
        }
    }
}

QString CodePageDecoder::decode(QByteArrayView bytes) {
    switch (kind_) {
    case Kind::Windows1252:
        return DecodeWindows1252(bytes);
    case Kind::Utf8:
        return QString::fromUtf8(bytes);
    case Kind::Qt: {
        // An incomplete multi-byte character at the end of one run must not join the first bytes
        // of the next.
        decoder_.resetState();
        QString text = decoder_.decode(bytes);
        decoder_.resetState();
        return text;
    }
    // Both kinds decode alike; they differ only in what isExact() reports.
    case Kind::Latin1:
    case Kind::Latin1Fallback:
        break;
    }
    return QString::fromLatin1(bytes);
}
