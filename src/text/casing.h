// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Case conversion by code point with the simple (one to one) Unicode mapping,
// so lengths and positions never shift (QString::toUpper maps "ß" to "SS").
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
// The form texts compare by when letter case does not count (sorting, Replace
// with ignore case, the file filter): two characters have the same form
// exactly when their simple case folds agree (platform::CaselessKey). The
// same length as the text; ASCII letters upper-cased.
QString CaselessForm(const QString& text);

// A letter as the first of a word, whatever case it was met in: the simple
// titlecase mapping of its lower case, which is the upper case or the
// titlecase form of the few letters that have one ("ǆ" and "Ǆ" give "ǅ"; a
// Georgian capital gives the plain letter). A capital that its lower case
// does not lead back to ("İ", the Kelvin sign) stays as it is.
char32_t TitleCaseOf(char32_t c);

// What a character is to the word capitalisation: a letter or a digit
// (Unicode's letters and decimal digits), a combining mark (part of the
// letter before it), an apostrophe (' or ’), or anything else, which ends a
// word.
enum class TWordPart { Letter, Digit, Mark, Apostrophe, Other };
TWordPart WordPartOf(char32_t c);

// The ASCII rule: only a-z / A-Z change.
inline char32_t AsciiUpper(char32_t c) {
    return (c >= U'a' && c <= U'z') ? c - 32 : c;
}
inline bool IsAsciiLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}
