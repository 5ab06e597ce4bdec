// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/parallelruns.h"

#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <new>
#include <thread>
#include <vector>

using platform::ForEachRun;

TEST_CASE("a loop shared among threads covers every item once") {
    for (const std::size_t count : {std::size_t(1), std::size_t(300), std::size_t(100000)}) {
        CAPTURE(count);
        std::vector<std::atomic<int>> seen(count);
        ForEachRun(count, 1000, 8, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i)
                ++seen[i];
        });
        std::size_t once = 0;
        for (const std::atomic<int>& times : seen)
            once += times == 1 ? 1 : 0;
        CHECK(once == count);
    }
}

// Running out of memory on one of the threads reaches the caller as it would
// without threads, once every thread is done, and no further piece starts.
TEST_CASE("a loop that throws on a thread throws to its caller") {
    constexpr std::size_t count = 100000;
    std::atomic<std::size_t> running{0};
    std::atomic<std::size_t> doneAfterFailure{0};
    std::atomic<bool> failed{false};
    const auto work = [&](std::size_t begin, std::size_t end) {
        ++running;
        if (failed)
            ++doneAfterFailure;
        // Each piece takes a while, so that a thread takes at most one more
        // while the failure is on its way.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (begin <= count / 2 && count / 2 < end) {
            failed = true;
            --running;
            throw std::bad_alloc();
        }
        --running;
    };
    CHECK_THROWS_AS(ForEachRun(count, 1000, 8, work), std::bad_alloc);
    CHECK(running == 0);
    // About 64 pieces, the failure in the middle one: a piece or two per
    // thread may still run, not the 30 or so that are left.
    CHECK(doneAfterFailure <= 16);
}
