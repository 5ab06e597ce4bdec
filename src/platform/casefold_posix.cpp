/*
 * Upper-cases through the C library under a locale of its own, so the locale the process has set
 * plays no part.
 */
#include "platform/casefold.h"

#include <cwctype>
#include <locale.h>

namespace platform {

namespace {

locale_t Utf8Locale() {
    static locale_t locale = [] {
        // Made once on first use and kept for the process; "C" stands in where the system lacks
        // "C.UTF-8".
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(nullptr));
    }();
    return locale;
}

} // namespace

char32_t UpperCaseOf(char32_t c) {
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), Utf8Locale()));
}

} // namespace platform
