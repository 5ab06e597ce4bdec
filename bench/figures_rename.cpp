#include "figures.h"
#include "fixtures.h"
#include "floors.h"
#include "renaming/workingset.h"
#include "text/textlines.h"
#include "timing.h"

#include <QDir>

void MeasureRename(const BenchSettings& settings, std::vector<Figure>& figures)
{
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
    // The floor renames every file there and back; each direction is one sample.
    bool floorSane = true;
    bool forward = true;
    const double floor = MedianMs(settings.repeat * 2, [&] {
        const std::size_t done = forward ? RenameLoop(native, plain, renamed) : RenameLoop(native, renamed, plain);
        floorSane = floorSane && done == plain.size();
        forward = !forward;
    });
    if (!forward) // an odd number of samples: put the names back
        RenameLoop(native, renamed, plain);

    // The program: edit text in, files renamed on disk, alternating with Revert.
    TWorkingSet set;
    TSelectOptions options;
    options.directory = directory;
    options.removeExtensions = false;
    const QString original = set.SelectFiles(options);
    QStringList newLines = SplitTextLines(original);
    for (QString& line : newLines)
        line.prepend(QStringLiteral("Holiday "));
    const QString edited = JoinTextLines(newLines);
    bool sane = true;
    forward = true;
    const double ms = MedianMs(settings.repeat * 2, [&] {
        const TRenameSummary summary = set.Rename(forward ? edited : original);
        sane = sane && summary.kind == TRenameSummary::Renamed;
        forward = !forward;
    });
    figures.push_back({"Rename every file (core)", ms, floor, 1.2, "ms", sane && floorSane});
}
