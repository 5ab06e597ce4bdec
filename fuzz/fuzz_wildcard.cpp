// SPDX-License-Identifier: GPL-3.0-or-later
// The wildcard match of the directory search: a pattern and a name. Every
// answer is compared with a small reference matcher written for clarity.
#include "fuzzcheck.h"
#include "platform/unicodecase.h"
#include "platform/wildcard.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// Letters compare after this one call: the program's own caseless key, so that
// the reference checks the matching and not a second case table (the C
// library's differs with its Unicode version and leaves the Kelvin sign alone).
// The matcher's case rule lives here alone.
char32_t Fold(char32_t c) {
    return platform::CaselessKey(c);
}

// UTF-8 to code points. A lead byte whose continuation bytes (10xxxxxx) are all
// there starts a character; any other byte is a character of its own value.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t value = lead;
        if (lead >= 0xC0 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            length = 4;
            value = lead & 0x07;
        }
        bool whole = i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        if (!whole) {
            length = 1;
            value = lead;
        }
        out.push_back(value);
        i += length;
    }
    return out;
}

// The textbook definition, remembered per (pattern position, name position) so
// that many stars stay polynomial.
class Matcher {
public:
    Matcher(std::u32string pattern, std::u32string name)
        : p_(std::move(pattern)), n_(std::move(name)),
          known_((p_.size() + 1) * (n_.size() + 1), -1) {}

    bool Matches(std::size_t i = 0, std::size_t j = 0) {
        signed char& known = known_[i * (n_.size() + 1) + j];
        if (known < 0)
            known = Step(i, j) ? 1 : 0;
        return known == 1;
    }

private:
    bool Step(std::size_t i, std::size_t j) {
        if (i == p_.size())
            return j == n_.size();
        if (p_[i] == U'*') // nothing, or one more character
            return Matches(i + 1, j) || (j < n_.size() && Matches(i, j + 1));
        if (j == n_.size())
            return false;
        return (p_[i] == U'?' || Fold(p_[i]) == Fold(n_[j])) && Matches(i + 1, j + 1);
    }

    std::u32string p_, n_;
    std::vector<signed char> known_;
};

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    const std::u32string p = Decode(pattern);
    const std::u32string n = Decode(name);
    if (Matcher(p, n).Matches())
        return true;
    // "name.*" also matches "name" without a dot (and so "*.*" matches every name).
    return p.size() >= 2 && p.substr(p.size() - 2) == U".*" &&
           Matcher(p.substr(0, p.size() - 2), n).Matches();
}

} // namespace reference

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Pattern and name are split at the first NUL byte (names hold none).
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view pattern = input.substr(0, split);
    const std::string_view name =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const bool matches = platform::WildcardMatch(pattern, name);
    if (matches != reference::WildcardMatch(pattern, name)) {
        std::fprintf(stderr, "pattern \"%.*s\" name \"%.*s\": matcher says %d\n",
                     int(pattern.size()), pattern.data(), int(name.size()), name.data(),
                     int(matches));
        FUZZ_CHECK(matches == reference::WildcardMatch(pattern, name));
    }

    FUZZ_CHECK(platform::WildcardMatch(name, name));
    FUZZ_CHECK(platform::WildcardMatch("*", name));
    FUZZ_CHECK(platform::WildcardMatch("*.*", name));
    // A star more at the end only widens a pattern (leaving out those where
    // the rule that "x.*" matches "x" decides; an overlong sequence can spell the dot).
    if (reference::Decode(pattern).find(U'.') == std::u32string::npos)
        FUZZ_CHECK(!matches || platform::WildcardMatch(std::string(pattern) + "*", name));
    FUZZ_CHECK(platform::WildcardMatch("*" + std::string(name), name));
    // "?" stands for exactly one character.
    if (!name.empty() && static_cast<unsigned char>(name.front()) < 0x80)
        FUZZ_CHECK(platform::WildcardMatch("?" + std::string(name.substr(1)), name));
    // Without a star, one character more than the name never matches.
    if (name.find('*') == std::string_view::npos)
        FUZZ_CHECK(!platform::WildcardMatch(std::string(name) + "x", name));
    return 0;
}
