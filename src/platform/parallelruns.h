// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Calls `work(begin, end)` for runs that together cover [0, count), on up to
// `mostThreads` threads (this one among them), one for every `leastPerRun`
// items; returns once every run is done. The runs are small pieces that each
// thread takes as it gets free, so a thread that starts late or is held up
// does fewer of them and all end together; whatever no thread could be
// started for is done on this one. For many independent looks at the disk,
// which scale across cores. When `work` throws, no more runs start, and the
// first exception is thrown here once every thread is done.
void ForEachRun(std::size_t count, std::size_t leastPerRun, std::size_t mostThreads,
                const std::function<void(std::size_t begin, std::size_t end)>& work);

} // namespace platform
