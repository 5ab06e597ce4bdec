// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wildcard.h"

#include "platform/unicodecase.h"

#include <vector>

namespace platform {

namespace {

// Decodes UTF-8 into code points; an invalid byte stands for itself so that
// such names still match "*" and "?" sensibly.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(b);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            out.push_back(b);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

char32_t Fold(char32_t c) {
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') ? c - 32 : c;
    return CaselessKey(c);
}

bool MatchesEverything(std::string_view pattern) {
    return pattern == "*" || pattern == "*.*";
}

} // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (MatchesEverything(pattern))
        return true;
    const std::vector<char32_t> p = Decode(pattern);
    const std::vector<char32_t> n = Decode(name);
    // Greedy match with one backtracking point for the last "*": linear in practice.
    std::size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == U'*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == U'?' || Fold(p[pi]) == Fold(n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*')
        ++pi;
    // "name.*" also matches "name" without a dot, as on Windows.
    if (pi + 2 == p.size() && p[pi] == U'.' && p[pi + 1] == U'*')
        return true;
    return pi == p.size();
}

} // namespace platform
