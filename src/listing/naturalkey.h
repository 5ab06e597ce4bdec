// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/filehandling.h"

#include <string>
#include <string_view>

// The byte string a name sorts by in natural order, close to what a file
// manager shows (locale collation with numbers by value):
// - a run of decimal digits of any script (ASCII, full-width, Arabic-Indic...)
//   is a number and compares by value, so IMG_2 comes before IMG_10;
// - letters compare by their base letter, ignoring case unless the sort is
//   case-sensitive (then every capital comes before every small letter), and
//   accents count only where the names are otherwise equal, so "é1" sorts
//   beside "e1", and "é" written precomposed or decomposed in the same place;
// - spaces and punctuation come before numbers and numbers before letters.
// Then follow the leading-zero counts of the numbers (fewer zeros first) and
// the name's own bytes, which break every remaining tie: the order is total.
// Keys compare as unsigned bytes and hold no NUL byte.
void AppendNaturalSortKey(std::string_view utf8Name, bool caseSensitive, std::string& out);

// Buffers a caller that makes many keys keeps, so that no key allocates.
struct TNaturalKeyScratch {
    std::string zeros;
    std::string accents;
    std::u32string marks;
};
void AppendNaturalSortKey(std::string_view utf8Name, bool caseSensitive, std::string& out,
                          TNaturalKeyScratch& scratch);
std::string NaturalSortKeyOf(std::string_view utf8Name, bool caseSensitive);
