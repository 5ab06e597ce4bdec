// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures.h"
#include "fixtures.h"
#include "floors.h"
#include "listing/filehandling.h"
#include "timing.h"

#include <QDir>

void MeasureListing(const BenchSettings& settings, std::vector<Figure>& figures) {
    const QString directory = settings.directory + "/listing";
    QDir().mkpath(directory);
    CreatePictureFiles(directory, settings.files);
    const std::string native = directory.toStdString();
    const QString pattern = directory + "/*";
    const auto expected = static_cast<qsizetype>(settings.files);

    ReaddirStatLoop(native); // warm the caches
    QStringList byName;
    for (TSortKey key : {skName, skSize, skTime}) {
        TListOptions options;
        options.sortKey = key;
        std::size_t found = 0;
        const auto floor = key == skName
                               ? std::function<void()>([&] { found = ReaddirLoop(native); })
                               : std::function<void()>([&] { found = ReaddirStatLoop(native); });
        // The previous run's names are freed outside the timed part.
        QStringList names;
        // A figure of a few tens of milliseconds is the most exposed to noise: more samples.
        const int samples = key == skName ? 3 * settings.repeat : settings.repeat;
        const PairedMs ms = PairedMedianMs(
            samples, floor, [&] { names = ListDirectoryNames(pattern, options); },
            [&] { names = QStringList(); });
        const qsizetype count = names.size();
        const char* what = key == skName   ? "ListDirectoryNames by name"
                           : key == skSize ? "ListDirectoryNames by size"
                                           : "ListDirectoryNames by time";
        figures.push_back({what, ms.program, ms.floor, key == skName ? 1.5 : 1.3, "ms",
                           count == expected && found == std::size_t(expected) + 2,
                           key == skName ? "readdir loop" : "readdir + stat loop"});
        if (key == skName)
            byName = names;
    }

    // Natural order against the listing by name, in turns, on the same names
    // (zero-padded numbers: both orders agree, so the texts must be equal).
    TListOptions nameOptions, naturalOptions;
    naturalOptions.sortKey = skNatural;
    QStringList nameNames, naturalNames;
    bool nameSane = true;
    const PairedMs natural = PairedMedianMs(
        3 * settings.repeat, [&] { nameNames = ListDirectoryNames(pattern, nameOptions); },
        [&] { naturalNames = ListDirectoryNames(pattern, naturalOptions); },
        [&] { // untimed, between the two
            nameSane = nameSane && nameNames == byName;
            nameNames = QStringList();
            naturalNames = QStringList();
        });
    figures.push_back({"ListDirectoryNames in natural order", natural.program, natural.floor, 1.5,
                       "ms", naturalNames == byName && nameSane && naturalNames.size() == expected,
                       "ListDirectoryNames by name"});
}
