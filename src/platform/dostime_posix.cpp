// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dostime.h"

namespace platform {

// Turns a Unix time into local calendar fields and packs them into a 32-bit DOS date and time,
// clamped by the local year.
std::int32_t PackDosTime(std::time_t time) {
    std::tm local{};
    if (!localtime_r(&time, &local))
        return (0 << 25) | (1 << 21) | (1 << 16); // 1980-01-01 00:00:00
    int year = local.tm_year + 1900;
    if (year < 1980)
        return (0 << 25) | (1 << 21) | (1 << 16);
    if (year > 2107) // the last representable moment: 2107-12-31 23:59:58
        return std::int32_t((127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) |
                            29u);
    // 2024-03-05 14:30:10 gives the date (44 << 9) | (3 << 5) | 5 = 22629 and the clock 29637.
    const std::uint32_t date = (std::uint32_t(year - 1980) << 9) |
                               (std::uint32_t(local.tm_mon + 1) << 5) |
                               std::uint32_t(local.tm_mday);
    // A leap second (tm_sec 60) still fits in the 5-bit field as 30.
    const std::uint32_t clock = (std::uint32_t(local.tm_hour) << 11) |
                                (std::uint32_t(local.tm_min) << 5) |
                                std::uint32_t(local.tm_sec / 2);
    // From 2044 on the year offset reaches 64 and sets the top bit, so the result is negative.
    return std::int32_t((date << 16) | clock);
}

} // namespace platform
