// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/textdecoding.h"

#include "import/codepages.h"

#include <QStringDecoder>
#include <optional>

namespace {

enum class Endian { Little, Big };

bool StartsWith(QByteArrayView bytes, QByteArrayView prefix) {
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

QString DecodeUtf16(QByteArrayView bytes, Endian endian) {
    const qsizetype units = bytes.size() / 2;
    QString text;
    text.reserve(units + 1);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    auto unitAt = [&](qsizetype i) -> char16_t {
        const unsigned char a = data[2 * i];
        const unsigned char b = data[2 * i + 1];
        return endian == Endian::Little ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
    };
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (QChar::isHighSurrogate(unit) && i + 1 < units && QChar::isLowSurrogate(unitAt(i + 1))) {
            text.append(QChar(unit));
            text.append(QChar(unitAt(++i)));
        } else if (QChar::isSurrogate(unit)) {
            text.append(QChar::ReplacementCharacter);
        } else {
            text.append(QChar(unit));
        }
    }
    if (bytes.size() % 2 != 0)
        text.append(QChar::ReplacementCharacter);
    return text;
}

// UTF-16 without a byte-order mark, told by where its NUL bytes fall: letters
// of the Latin scripts, digits and line breaks have a NUL as their high byte,
// and text in the other encodings read here has no NUL at all. The NULs must
// sit almost all on one side and in a fair share of the units.
std::optional<Endian> Utf16ByNuls(QByteArrayView bytes) {
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? even : odd);
    }
    const qsizetype units = (bytes.size() + 1) / 2;
    if (odd > 2 * even && odd * 8 >= units)
        return Endian::Little; // the high byte comes second
    if (even > 2 * odd && even * 8 >= units)
        return Endian::Big;
    return std::nullopt;
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80; // allowed range of the second byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90; // overlong
            else if (lead == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        if (size - i < length)
            return false;
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

QString DecodeFileText(QByteArrayView bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        // Only the first mark is removed; a second one is text.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                        QStringConverter::Flag::ConvertInitialBom);
        return utf8.decode(bytes.sliced(3));
    }
    if (StartsWith(bytes, "\xFF\xFE"))
        return DecodeUtf16(bytes.sliced(2), Endian::Little);
    if (StartsWith(bytes, "\xFE\xFF"))
        return DecodeUtf16(bytes.sliced(2), Endian::Big);
    if (const std::optional<Endian> endian = Utf16ByNuls(bytes))
        return DecodeUtf16(bytes, *endian);
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return DecodeWindows1252(bytes);
}
