// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/sortkeys.h"

#include "text/casing.h"
#include "text/textlines.h"

#include <QString>

namespace {

// ORs all bytes together, so a single test of the top bit answers for the whole text. Empty text
// leaves 0 and counts as ASCII.
bool IsAsciiText(std::string_view text) {
    unsigned char bits = 0;
    for (const char c : text)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

} // namespace

void AppendSortKey(std::string_view utf8Name, const TSortSettings& settings, std::string& out) {
    std::string_view part = utf8Name;
    if (settings.key == skExtension) {
        const std::size_t dot = utf8Name.rfind('.');
        // "a.tar.gz" gives ".gz" and ".profile" gives the whole name. A name without a dot gives
        // an empty part, so all such names get equal keys.
        part = dot == std::string_view::npos ? std::string_view() : utf8Name.substr(dot);
    }
    if (settings.caseSensitive) {
        out += part;
        return;
    }
    if (!IsAsciiText(part)) {
        // Not plain ASCII: the caseless form by the Unicode rules.
        const QByteArray upper =
            CaselessForm(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())))
                .toUtf8();
        out.append(upper.constData(), static_cast<std::size_t>(upper.size()));
        return;
    }
    // The buffer may already hold other text; only the bytes appended from here on are changed to
    // upper case.
    const std::size_t start = out.size();
    out += part;
    for (std::size_t i = start; i < out.size(); ++i) {
        char& c = out[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    }
}

std::string SortKeyOf(std::string_view utf8Name, const TSortSettings& settings) {
    std::string key;
    AppendSortKey(utf8Name, settings, key);
    return key;
}

TNameFit NameFitOf(std::string_view name) {
    if (IsAsciiText(name))
        return name.find('\n') == std::string_view::npos &&
                       name.find('\r') == std::string_view::npos
                   ? TNameFit::Fits
                   : TNameFit::LineBreak;
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const std::size_t size = name.size();
    // A line break is only noted, not returned at once, because a malformed byte further on must
    // still make the answer NotText.
    bool lineBreak = false;
    for (std::size_t i = 0; i < size;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            lineBreak |= b == '\r' || b == '\n';
            ++i;
            continue;
        }
        std::size_t extra;
        char32_t cp;
        // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF. They
        // end in the last branch, as does a continuation byte without a lead.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return TNameFit::NotText;
        }
        // The last byte of the sequence sits at i + extra, so this keeps the loop below inside the
        // name when a sequence is cut short.
        if (i + extra >= size)
            return TNameFit::NotText;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return TNameFit::NotText;
            // Each continuation byte adds six bits: E2 80 A8 goes 0x02, 0x80, 0x2028.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        const char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        // Refuses what the lead byte alone can't rule out: E0 80 AF decodes to 0x2F, under the
        // three-byte minimum of 0x800, and ED A0 80 to the surrogate 0xD800.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return TNameFit::NotText;
        lineBreak |= BreaksALine(cp);
        i += extra + 1;
    }
    return lineBreak ? TNameFit::LineBreak : TNameFit::Fits;
}
