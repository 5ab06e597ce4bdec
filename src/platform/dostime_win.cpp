// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dostime_win.h"
#include "platform/dostime.h"

#include <windows.h>

namespace platform {

namespace {

// Packs Windows file times and Unix times as local DOS date and time. PackDosTime moves a Unix
// time to ticks from 1601 and passes it to PackDosFileTime, which converts to local time, clamps
// and lets the system pack the fields. The exact clamp comes after the local conversion, because
// the zone offset can carry a time across either end.
constexpr std::int32_t EarliestDosTime = (0 << 25) | (1 << 21) | (1 << 16); // 1980-01-01 00:00:00
// The last representable moment: 2107-12-31 23:59:58.
constexpr std::int32_t LatestDosTime =
    std::int32_t((127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u);

constexpr std::uint64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t UnixEpochInSeconds = 11'644'473'600;  // 1601-01-01 to 1970-01-01
// (315'532'800 + UnixEpochInSeconds) * TicksPerSecond, compared with local ticks.
constexpr std::uint64_t Ticks1980 = 119'600'064'000'000'000; // 1980-01-01 00:00:00
constexpr std::uint64_t Ticks2108 = 159'992'928'000'000'000; // 2108-01-01 00:00:00
constexpr std::int64_t Seconds2108 = 4'354'819'200;          // 2108-01-01, Unix time

FILETIME FileTimeOf(std::uint64_t ticks) {
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

} // namespace

std::int32_t PackDosFileTime(std::uint64_t utcTicks) {
    const FILETIME utc = FileTimeOf(utcTicks);
    FILETIME local;
    if (!FileTimeToLocalFileTime(&utc, &local))
        return EarliestDosTime;
    const std::uint64_t localTicks =
        (std::uint64_t(local.dwHighDateTime) << 32) | std::uint64_t(local.dwLowDateTime);
    if (localTicks < Ticks1980)
        return EarliestDosTime;
    // 2108-01-01 00:00:00 is itself the first moment that does not fit.
    if (localTicks >= Ticks2108)
        return LatestDosTime;
    WORD date = 0, clock = 0;
    if (!FileTimeToDosDateTime(&local, &date, &clock))
        return EarliestDosTime;
    return std::int32_t((std::uint32_t(date) << 16) | std::uint32_t(clock));
}

std::int32_t PackDosTime(std::time_t time) {
    // Far outside the range the result is one of the ends anyway; keep the tick count in range.
    // Two days beyond 2108 cover every time-zone offset.
    const std::int64_t seconds = static_cast<std::int64_t>(time);
    // An earlier time would make the sum below negative and wrap to a huge unsigned tick count.
    if (seconds < -UnixEpochInSeconds)
        return EarliestDosTime;
    if (seconds > Seconds2108 + 2 * 86'400)
        return LatestDosTime;
    // Unix time 0 becomes 116'444'736'000'000'000 ticks. The bounds above keep the product within
    // 64 bits.
    return PackDosFileTime(std::uint64_t(seconds + UnixEpochInSeconds) * TicksPerSecond);
}

} // namespace platform
