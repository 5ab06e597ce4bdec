#pragma once

#include <QString>

// Case conversion by code point with the simple (one to one) Unicode mapping,
// so lengths and positions never shift (QString::toUpper maps "ß" to "SS").
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);

// The ASCII rule: only a-z / A-Z change.
inline char32_t AsciiUpper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 32 : c; }
inline bool IsAsciiLower(char32_t c) { return c >= U'a' && c <= U'z'; }
