// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <cstdio>
#include <string>

namespace {

// Enough digits to tell small figures apart: a keystroke is a fraction of a
// millisecond, a rename seconds.
std::string Amount(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value >= 10 ? "%.1f" : value >= 1 ? "%.2f" : "%.3f", value);
    return text;
}

} // namespace

void PrintTable(const std::vector<Figure>& figures) {
    std::printf("| figure | program | against | its time | ratio | target | met |\n");
    std::printf("|---|---:|---|---:|---:|---:|---|\n");
    for (const Figure& f : figures) {
        const char* against = f.against.empty() ? "floor" : f.against.c_str();
        if (f.floor > 0) {
            const double ratio = f.value / f.floor;
            // The target as it is compared: 1.05x, not 1.1x.
            std::printf("| %s | %s %s | %s | %s %s | %.2fx | %.5gx | %s |\n", f.name.c_str(),
                        Amount(f.value).c_str(), f.unit.c_str(), against, Amount(f.floor).c_str(),
                        f.unit.c_str(), ratio, f.target, ratio <= f.target ? "yes" : "no");
        } else {
            std::printf("| %s | %s %s | | | | %s | %s |\n", f.name.c_str(), Amount(f.value).c_str(),
                        f.unit.c_str(),
                        f.target > 0 ? (std::to_string(int(f.target)) + " " + f.unit).c_str() : "",
                        f.target <= 0 ? "" : (f.value <= f.target ? "yes" : "no"));
        }
    }
}
