// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report.h"

#include <QString>
#include <vector>

struct BenchSettings {
    int files = 100000;
    int lines = 1000000;
    int repeat = 5;
    bool check = false;
    bool million = false;   // a million names, with the same job at 100,000 beside it
    bool windowJob = false; // this run is the window's job at one size, for its parent run
    QString directory;      // scratch space, removed at the end
};

void MeasureListing(const BenchSettings& settings, std::vector<Figure>& figures);
void MeasureRename(const BenchSettings& settings, std::vector<Figure>& figures);
void MeasureActions(const BenchSettings& settings, std::vector<Figure>& figures);
void MeasureWindow(const BenchSettings& settings, std::vector<Figure>& figures);
// The window's job at settings.files names, in a process of its own so that
// its peak memory is its own; prints its figures for MeasureWindow.
int RunWindowJobAlone(const BenchSettings& settings);
void MeasurePlan(const BenchSettings& settings, std::vector<Figure>& figures);
void MeasureDisks(const BenchSettings& settings, std::vector<Figure>& figures);
