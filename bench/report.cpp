// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <cstdio>

void PrintTable(const std::vector<Figure>& figures) {
    std::printf("| figure | program | against | its time | ratio | target | met |\n");
    std::printf("|---|---:|---|---:|---:|---:|---|\n");
    for (const Figure& f : figures) {
        const char* against = f.against.empty() ? "floor" : f.against.c_str();
        if (f.floor > 0) {
            const double ratio = f.value / f.floor;
            std::printf("| %s | %.1f %s | %s | %.1f %s | %.2fx | %.1fx | %s |\n", f.name.c_str(),
                        f.value, f.unit.c_str(), against, f.floor, f.unit.c_str(), ratio, f.target,
                        ratio <= f.target ? "yes" : "no");
        } else {
            std::printf("| %s | %.1f %s | | | | %s | %s |\n", f.name.c_str(), f.value,
                        f.unit.c_str(),
                        f.target > 0 ? (std::to_string(int(f.target)) + " " + f.unit).c_str() : "",
                        f.target <= 0 ? "" : (f.value <= f.target ? "yes" : "no"));
        }
    }
}
