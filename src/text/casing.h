#pragma once

#include <QString>

// Case conversion by code point with the simple (one to one) Unicode mapping,
// so lengths and positions never shift (QString::toUpper maps "ß" to "SS").
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
// The form texts compare by when letter case does not count (sorting, Replace
// with ignore case, the file filter): the upper case of the simple case fold.
// The same length as the text; ASCII letters upper-cased.
QString CaselessForm(const QString& text);

// The ASCII rule: only a-z / A-Z change.
inline char32_t AsciiUpper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 32 : c; }
inline bool IsAsciiLower(char32_t c) { return c >= U'a' && c <= U'z'; }
