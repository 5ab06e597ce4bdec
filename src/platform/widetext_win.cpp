// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widetext_win.h"

#include <cwchar>
#include <windows.h>

namespace platform {

// Converts between UTF-8 and UTF-16 in two passes: the first call has no buffer and only measures,
// the second fills a string of exactly that length. Both functions clear the output first and
// return early on empty input, because the Windows calls report a length of zero as an error.
bool WideFromUtf8(const std::string& text, std::wstring& wide) {
    wide.clear();
    if (text.empty())
        return true;
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(length));
    // A count that differs from the measured one is a failure, and the output must then not be
    // used.
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                               static_cast<int>(text.size()), wide.data(), length) == length;
}

bool Utf8FromWide(const wchar_t* wide, std::string& text) {
    text.clear();
    const int wideLength = static_cast<int>(std::wcslen(wide));
    if (wideLength == 0)
        return true;
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength, nullptr,
                                           0, nullptr, nullptr);
    if (length <= 0)
        return false;
    text.resize(static_cast<std::size_t>(length));
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength, text.data(), length,
                               nullptr, nullptr) == length;
}

} // namespace platform
