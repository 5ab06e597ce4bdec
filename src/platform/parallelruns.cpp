// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/parallelruns.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

// Shares a range of items among threads through one atomic counter, from which the calling thread
// and its helpers take pieces in the same loop. The helpers use this call's local variables by
// reference, so they are joined before it returns or rethrows.
void ForEachRun(std::size_t count, std::size_t leastPerRun, std::size_t mostThreads,
                const std::function<void(std::size_t begin, std::size_t end)>& work) {
    if (count == 0)
        return;
    // hardware_concurrency may return 0; the clamp still leaves one run, this thread.
    const std::size_t runs =
        std::clamp<std::size_t>(std::min<std::size_t>(count / std::max<std::size_t>(leastPerRun, 1),
                                                      std::thread::hardware_concurrency()),
                                1, std::max<std::size_t>(mostThreads, 1));
    // About eight pieces per run, but at least 256 items each: 100000 items in 4 runs give pieces
    // of 3125.
    const std::size_t piece = std::max<std::size_t>(256, count / (runs * 8));
    std::atomic<std::size_t> next{0};
    std::mutex failureGuard;
    std::exception_ptr failure;
    const auto takePieces = [&] {
        try {
            for (std::size_t begin; (begin = next.fetch_add(piece)) < count;)
                work(begin, std::min(count, begin + piece));
        } catch (...) {
            // The first failure (running out of memory, say) ends the loop and
            // reaches the caller, as it would without threads.
            const std::lock_guard lock(failureGuard);
            if (!failure)
                failure = std::current_exception();
            // Later takers now get a start at or beyond count and stop; pieces already begun run
            // on.
            next.store(count);
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(runs);
    try {
        for (std::size_t started = 1; started < runs; ++started)
            threads.emplace_back(takePieces);
    } catch (const std::system_error&) {
    }
    takePieces();
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace platform
