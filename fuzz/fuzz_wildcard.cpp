// The wildcard match of the directory search: a pattern and a name.
#include "fuzzcheck.h"
#include "platform/wildcard.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Pattern and name are split at the first NUL byte (names hold none).
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view pattern = input.substr(0, split);
    const std::string_view name =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const bool matches = platform::WildcardMatch(pattern, name);

    FUZZ_CHECK(platform::WildcardMatch(name, name));
    FUZZ_CHECK(platform::WildcardMatch("*", name));
    FUZZ_CHECK(platform::WildcardMatch("*.*", name));
    // A star more at the end only widens a pattern (leaving out those where
    // the rule that "x.*" matches "x" decides).
    if (pattern.find('.') == std::string_view::npos)
        FUZZ_CHECK(!matches || platform::WildcardMatch(std::string(pattern) + "*", name));
    FUZZ_CHECK(platform::WildcardMatch("*" + std::string(name), name));
    // "?" stands for exactly one character.
    if (!name.empty() && static_cast<unsigned char>(name.front()) < 0x80)
        FUZZ_CHECK(platform::WildcardMatch("?" + std::string(name.substr(1)), name));
    return 0;
}
