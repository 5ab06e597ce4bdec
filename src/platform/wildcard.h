// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace platform {

// Windows-style wildcard match of a UTF-8 name: "*" any run of characters,
// "?" one character, letters compared without regard to case; "*.*" and "*"
// match every name.
bool WildcardMatch(std::string_view pattern, std::string_view name);

} // namespace platform
