// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/filehandling.h"

#include <string>
#include <string_view>

// The byte string a name sorts by under the given settings: the name or its
// extension (from the last "." on), in its caseless form (upper case of the
// case fold) unless the sort is case-sensitive.
// Keys compare as unsigned bytes, which for UTF-8 is code-point order.
std::string SortKeyOf(std::string_view utf8Name, const TSortSettings& settings);
// The same key, appended to a buffer (no allocation of its own for plain names).
void AppendSortKey(std::string_view utf8Name, const TSortSettings& settings, std::string& out);

inline int CompareSortKeys(std::string_view a, std::string_view b) {
    const int result = a.compare(b); // char_traits<char>::compare compares as unsigned char
    return result > 0 ? 1 : result < 0 ? -1 : 0;
}

// Whether a name can stand on one line of a list: valid UTF-8 without any
// character that the text boxes treat as a line break.
enum class TNameFit { Fits, NotText, LineBreak };
TNameFit NameFitOf(std::string_view utf8Name); // NotText wins over LineBreak
inline bool NameFitsOnALine(std::string_view utf8Name) {
    return NameFitOf(utf8Name) == TNameFit::Fits;
}
