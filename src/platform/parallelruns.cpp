// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/parallelruns.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

void ForEachRun(std::size_t count, std::size_t leastPerRun, std::size_t mostThreads,
                const std::function<void(std::size_t begin, std::size_t end)>& work) {
    if (count == 0)
        return;
    const std::size_t runs =
        std::clamp<std::size_t>(std::min<std::size_t>(count / std::max<std::size_t>(leastPerRun, 1),
                                                      std::thread::hardware_concurrency()),
                                1, std::max<std::size_t>(mostThreads, 1));
    const std::size_t perRun = (count + runs - 1) / runs;
    const auto runEnd = [&](std::size_t run) { return std::min(count, (run + 1) * perRun); };
    std::vector<std::thread> threads;
    threads.reserve(runs);
    std::size_t started = 1;
    try {
        for (; started < runs; ++started)
            threads.emplace_back(work, started * perRun, runEnd(started));
    } catch (const std::system_error&) {
    }
    work(0, runEnd(0));
    if (started < runs)
        work(started * perRun, count);
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace platform
