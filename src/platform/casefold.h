#pragma once

namespace platform {

// The upper-case form of one code point by the system's simple (one to one)
// mapping; the code point itself when it has none.
char32_t UpperCaseOf(char32_t c);

} // namespace platform
