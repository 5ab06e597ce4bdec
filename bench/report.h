#pragma once

#include <string>
#include <vector>

// One row of the results table: the program's figure, the floor it is measured
// against (0 when it has none) and the target ratio (or an absolute limit).
struct Figure {
    std::string name;
    double value = 0;
    double floor = 0;
    double target = 0;
    std::string unit = "ms";
    bool sane = true; // the run did what it should (right number of names, files renamed)
};

void PrintTable(const std::vector<Figure>& figures);
