// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the program's paths against the floors that bound them (the bare
// system-call loops, one pass over the same text) and against peer tools doing
// the same job, on fixtures it creates in a temporary directory, and prints a
// table of medians. Usage: namorex_bench [--files N] [--lines N] [--repeat N] [--check]
// [--only GROUP,...] where a group is window, listing, rename, actions, template or plan.
#include "figures.h"
#include "figures_template.h"
#include "platform/memorypolicy.h"
#include "report.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char* argv[]) {
    platform::KeepFreedMemoryForReuse(); // as the program does
    BenchSettings settings;
    std::string only; // comma-separated groups to run; empty: all
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&](int& value) {
            if (i + 1 < argc)
                value = std::atoi(argv[++i]);
        };
        if (arg == "--files")
            next(settings.files);
        else if (arg == "--lines")
            next(settings.lines);
        else if (arg == "--repeat")
            next(settings.repeat);
        else if (arg == "--check")
            settings.check = true;
        else if (arg == "--window-job")
            settings.windowJob = true;
        else if (arg == "--only" && i + 1 < argc)
            only = "," + std::string(argv[++i]) + ",";
        else if (arg == "--million") {
            settings.files = 1000000;
            settings.million = true;
        } else {
            std::fprintf(stderr, "usage: namorex_bench [--files N | --million] [--lines N] "
                                 "[--repeat N] [--check] [--only GROUP,...]\n");
            return 2;
        }
    }
    if (settings.files < 1 || settings.lines < 1 || settings.repeat < 1) {
        std::fprintf(stderr, "files, lines and repeat must be positive\n");
        return 2;
    }
    // The window is measured offscreen: no display needed, no drawing cost counted.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        return 1;
    }
    settings.directory = scratch.path();
    // Renames from the window write their journal here, not in the user's state.
    qputenv("XDG_STATE_HOME", (scratch.path() + "/state").toUtf8());

    if (settings.windowJob)
        return RunWindowJobAlone(settings);
    std::printf("Namorex benchmark: %d files, %d lines, median of %d runs\n\n", settings.files,
                settings.lines, settings.repeat);
    // The figure groups in the order they run; a new group is one more line.
    using Measure = void (*)(const BenchSettings&, std::vector<Figure>&);
    const struct {
        const char* name;
        Measure measure;
    } groups[] = {
        {"window", MeasureWindow}, // first, so its peak memory is its own
        {"listing", MeasureListing},   {"rename", MeasureRename}, {"actions", MeasureActions},
        {"template", MeasureTemplate}, {"plan", MeasurePlan},     {"disks", MeasureDisks},
    };
    std::vector<Figure> figures;
    for (const auto& group : groups) {
        if (only.empty() || only.find("," + std::string(group.name) + ",") != std::string::npos)
            group.measure(settings, figures);
    }
    PrintTable(figures);

    bool sane = true;
    for (const Figure& f : figures) {
        if (!f.sane) {
            std::fprintf(stderr, "figure '%s' did not do what it should\n", f.name.c_str());
            sane = false;
        }
    }
    if (settings.check)
        std::printf("\n%s\n", sane ? "all figures sane" : "SOME FIGURES ARE NOT SANE");
    return sane ? 0 : 1;
}
