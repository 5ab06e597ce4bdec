// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// UTF-8 inside the program, UTF-16 at the Windows API.
namespace platform {

// False when the text is not valid UTF-8.
bool WideFromUtf8(const std::string& text, std::wstring& wide);
// False when the text is not valid UTF-16 (a lone surrogate, which NTFS allows
// in names): such a name cannot be carried as UTF-8 without changing it.
bool Utf8FromWide(const wchar_t* wide, std::string& text);

} // namespace platform
