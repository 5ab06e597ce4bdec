// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <doctest/doctest.h>
#include <string>
#include <vector>

// Lists of names shown in full when a comparison fails.
namespace doctest {
template <> struct StringMaker<std::vector<std::string>> {
    static String convert(const std::vector<std::string>& names) {
        std::string text = "{";
        for (std::size_t i = 0; i < names.size(); ++i)
            text += (i ? ", \"" : "\"") + names[i] + "\"";
        return String((text + "}").c_str());
    }
};
} // namespace doctest
