// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Runs a measurement several times and keeps the median, in milliseconds.
// `prepare` runs before each timed run and is not timed.
inline double MedianMs(int repeat, const std::function<void()>& timed,
                       const std::function<void()>& prepare = {}) {
    std::vector<double> samples;
    for (int i = 0; i < repeat; ++i) {
        if (prepare)
            prepare();
        const auto start = std::chrono::steady_clock::now();
        timed();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

struct PairedMs {
    double floor;
    double program;
};

// Times the floor and the program in turns, so that both see the same state of a
// shared machine, and keeps the median of each.
inline PairedMs PairedMedianMs(int repeat, const std::function<void()>& floor,
                               const std::function<void()>& program,
                               const std::function<void()>& prepare = {}) {
    std::vector<double> floors, programs;
    for (int i = 0; i < repeat; ++i) {
        floors.push_back(MedianMs(1, floor));
        programs.push_back(MedianMs(1, program, prepare));
    }
    std::sort(floors.begin(), floors.end());
    std::sort(programs.begin(), programs.end());
    return {floors[floors.size() / 2], programs[programs.size() / 2]};
}
