// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

// A Windows file time (100 ns ticks since 1601, UTC) as local time packed the
// MS-DOS way, with the same clamping to 1980..2107 as PackDosTime.
std::int32_t PackDosFileTime(std::uint64_t utcTicks);

} // namespace platform
