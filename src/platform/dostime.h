// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

// A time as local time packed the MS-DOS way: date in the high 16 bits
// (year-1980 in 15-9, month 8-5, day 4-0), time in the low 16 bits (hour 15-11,
// minute 10-5, seconds/2 4-0). Times outside 1980..2107 clamp to the nearest end.
std::int32_t PackDosTime(std::time_t time);

} // namespace platform
