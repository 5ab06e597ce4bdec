// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// One row of the results table: the program's figure, what it is measured
// against (a floor doing the same work with nothing extra, or a peer tool
// doing the same job) and its time (0 when it has none), and the target
// ratio (or an absolute limit).
struct Figure {
    std::string name;
    double value = 0;
    double floor = 0;
    double target = 0;
    std::string unit = "ms";
    bool sane = true;         // the run did what it should (right number of names, files renamed)
    std::string against = {}; // what `floor` measures; empty: the figure's bare system-call floor
};

void PrintTable(const std::vector<Figure>& figures);
