// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/casing.h"

#include "platform/unicodecase.h"

namespace {

// Converts letter case code unit by code unit into a buffer of the input's length, and classifies
// single characters for word capitalisation. The three public conversions differ only in the Map
// function and the Upper flag. Upper steers ASCII alone, which never reaches Map ('a', 97, becomes
// 65); Map sees whole code points. Results that would need another number of units are dropped for
// the original.
template <char32_t (*Map)(char32_t), bool Upper> QString ConvertCase(const QString& text) {
    QString result(text.size(), Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            if constexpr (Upper)
                out[i] = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
            else
                out[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t mapped = Map(QChar::surrogateToUcs4(c, in[i + 1]));
            // Simple case pairs stay within their plane, so the pair keeps its length.
            if (QChar::requiresSurrogates(mapped)) {
                out[i] = QChar::highSurrogate(mapped);
                out[i + 1] = QChar::lowSurrogate(mapped);
            } else {
                out[i] = in[i];
                out[i + 1] = in[i + 1];
            }
            ++i;
            continue;
        }
        // An unpaired surrogate is also mapped here, as a single unit. A result above U+FFFF would
        // need two units, so the character then stays as it was.
        const char32_t mapped = Map(c);
        out[i] = QChar::requiresSurrogates(mapped) ? c : char16_t(mapped);
    }
    return result;
}

} // namespace

QString UpperCase(const QString& text) {
    return ConvertCase<platform::SimpleUpper, true>(text);
}
QString LowerCase(const QString& text) {
    return ConvertCase<platform::SimpleLower, false>(text);
}
// ASCII comes out in upper case without CaselessKey, so a character that folds to an ASCII letter
// matches it only if its key is the capital.
QString CaselessForm(const QString& text) {
    return ConvertCase<platform::CaselessKey, true>(text);
}

// 'a' goes straight to its title case, because the upper case of its lower case is 'A', not 'a'.
// 'A' leads back to itself and is mapped through 'a'.
char32_t TitleCaseOf(char32_t c) {
    const char32_t lower = platform::SimpleLower(c);
    return platform::SimpleTitle(platform::SimpleUpper(lower) == c ? lower : c);
}

TWordPart WordPartOf(char32_t c) {
    if (c < 0x80) {
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))
            return TWordPart::Letter;
        if (c >= U'0' && c <= U'9')
            return TWordPart::Digit;
        return c == U'\'' ? TWordPart::Apostrophe : TWordPart::Other;
    }
    // Its Unicode category is punctuation, so the switch below would call it Other and end the
    // word.
    if (c == U'\u2019')
        return TWordPart::Apostrophe;
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return TWordPart::Letter;
    case QChar::Number_DecimalDigit:
        return TWordPart::Digit;
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return TWordPart::Mark;
    default:
        return TWordPart::Other;
    }
}
