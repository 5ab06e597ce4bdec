// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/unicodecase.h"

#include <cstdint>

namespace platform {

namespace {

struct CaseDeltas {
    std::int32_t upper;
    std::int32_t lower;
    std::int32_t fold;
    std::int32_t title;
};

#include "platform/unicodecase_table.inc"

const CaseDeltas& DeltasOf(char32_t c) {
    if (c >= CaseTableLimit)
        return CaseDeltaTable[0];
    return CaseDeltaTable[CaseDeltaIndex[CaseBlockOf[c >> CaseBlockShift]]
                                        [c & ((1u << CaseBlockShift) - 1)]];
}

char32_t Shifted(char32_t c, std::int32_t delta) {
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + delta);
}

} // namespace

char32_t SimpleUpper(char32_t c) {
    return Shifted(c, DeltasOf(c).upper);
}
char32_t SimpleLower(char32_t c) {
    return Shifted(c, DeltasOf(c).lower);
}
char32_t SimpleFold(char32_t c) {
    return Shifted(c, DeltasOf(c).fold);
}
char32_t SimpleTitle(char32_t c) {
    return Shifted(c, DeltasOf(c).title);
}

char32_t CaselessKey(char32_t c) {
    const char32_t folded = SimpleFold(c);
    const char32_t upper = SimpleUpper(folded);
    // "ı" upper-cases to "I", which folds to "i": its own fold stands for it,
    // so that two characters share a key exactly when they share a fold.
    return SimpleFold(upper) == folded ? upper : folded;
}

} // namespace platform
