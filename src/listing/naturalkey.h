#pragma once

#include "listing/filehandling.h"

#include <string>
#include <string_view>

// The byte string a name sorts by in natural order, so that IMG_2 comes before
// IMG_10. The name is folded as the name sort folds it (upper-cased unless the
// sort is case-sensitive); then each run of ASCII digits is written as its
// significant length and its digits without leading zeros, so that runs
// compare by value whatever their length. After the end mark follow the
// leading-zero counts of the runs (fewer zeros first) and the name's own
// bytes, which break every remaining tie. Keys compare as unsigned bytes.
void AppendNaturalSortKey(std::string_view utf8Name, bool caseSensitive, std::string& out);

// Buffers a caller that makes many keys keeps, so that no key allocates.
struct TNaturalKeyScratch {
    std::string folded;
    std::string zeros;
};
void AppendNaturalSortKey(std::string_view utf8Name, bool caseSensitive, std::string& out,
                          TNaturalKeyScratch& scratch);
std::string NaturalSortKeyOf(std::string_view utf8Name, bool caseSensitive);
