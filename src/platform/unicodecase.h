// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Unicode simple case mappings: one code point to one, so a text keeps its
// length and its positions. A code point without a mapping maps to itself.
char32_t SimpleUpper(char32_t c);
char32_t SimpleLower(char32_t c);
// Simple case folding (the common and simple rows of the Unicode table).
char32_t SimpleFold(char32_t c);
// The simple titlecase mapping: the upper case, except for the letters that
// have a titlecase form of their own ("ǆ" gives "ǅ", not "Ǆ").
char32_t SimpleTitle(char32_t c);
// What two characters compare by when letter case does not count: equal for
// two characters exactly when their simple case folds are equal (so "k", "K"
// and the Kelvin sign agree, and "ı" agrees with neither "i" nor "I"). It is
// the upper case of the fold where that upper case folds back to it, so a
// text compared by it keeps the order of its upper-case form; else the fold.
char32_t CaselessKey(char32_t c);

} // namespace platform
