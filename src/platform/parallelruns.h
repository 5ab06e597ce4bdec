// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Calls `work(begin, end)` for runs that together cover [0, count), shared
// among up to `mostThreads` threads (this one among them), each run at least
// `leastPerRun` long; returns once every run is done. For many independent
// looks at the disk, which scale across cores. Runs that get no thread of
// their own are done on this one.
void ForEachRun(std::size_t count, std::size_t leastPerRun, std::size_t mostThreads,
                const std::function<void(std::size_t begin, std::size_t end)>& work);

} // namespace platform
