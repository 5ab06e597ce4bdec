// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures.h"
#include "fixtures.h"
#include "floors.h"
#include "renaming/workingset.h"
#include "text/textlines.h"
#include "timing.h"

#include <QDir>

void MeasureRename(const BenchSettings& settings, std::vector<Figure>& figures) {
    const QString directory = settings.directory + "/rename";
    QDir().mkpath(directory);
    QStringList names = CreatePictureFiles(directory, settings.files);
    names.sort(); // the order the program renames in: the listing's
    const std::string native = directory.toStdString();

    std::vector<std::string> plain, renamed;
    for (const QString& name : names) {
        plain.push_back(name.toStdString());
        renamed.push_back("Holiday " + name.toStdString());
    }
    // The program: edit text in, files renamed on disk, then back by Revert's text.
    TWorkingSet set;
    TSelectOptions options;
    options.directory = directory;
    options.removeExtensions = false;
    const QString original = set.SelectFiles(options);
    QStringList newLines = SplitTextLines(original);
    for (QString& line : newLines)
        line.prepend(QStringLiteral("Holiday "));
    const QString edited = JoinTextLines(newLines);

    // Each sample renames every file there and back, the floor and the program in
    // turns so that both see the same state of the disk; a figure is one direction.
    bool floorSane = true, sane = true;
    const PairedMs ms = PairedMedianMs(
        settings.repeat,
        [&] {
            floorSane = floorSane && RenameLoop(native, plain, renamed) == plain.size() &&
                        RenameLoop(native, renamed, plain) == plain.size();
        },
        [&] {
            sane = sane && set.Rename(edited).kind == TRenameSummary::Renamed &&
                   set.Rename(original).kind == TRenameSummary::Renamed;
        });
    figures.push_back({"Rename every file (core)", ms.program / 2, ms.floor / 2, 1.2, "ms",
                       sane && floorSane, "renameat2 loop"});
}
