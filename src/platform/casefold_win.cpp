/*
 * Maps one code point by converting it to UTF-16, letting Windows upper-case it and joining the
 * result again; whatever cannot be mapped comes back unchanged.
 */
#include "platform/casefold.h"

#include <windows.h>

namespace platform {

char32_t UpperCaseOf(char32_t c) {
    // The invariant locale's mapping, the one Windows file names follow.
    wchar_t in[2], out[2];
    int length = 1;
    if (c >= 0xD800 && c <= 0xDFFF)
        return c; // a lone surrogate has no case
    if (c < 0x10000) {
        in[0] = static_cast<wchar_t>(c);
    } else if (c <= 0x10FFFF) {
        // U+10428 minus 0x10000 is 0x428, giving the pair D801 DC28.
        in[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        in[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        length = 2;
    } else {
        return c;
    }
    // A return of 0 means failure, and a different length would not be a one to one mapping.
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, in, length, out, length, nullptr,
                      nullptr, 0) != length)
        return c;
    if (length == 1)
        return out[0];
    if (out[0] < 0xD800 || out[0] > 0xDBFF || out[1] < 0xDC00 || out[1] > 0xDFFF)
        return c;
    return 0x10000 + ((char32_t(out[0]) - 0xD800) << 10) + (char32_t(out[1]) - 0xDC00);
}

} // namespace platform
