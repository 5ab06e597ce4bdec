#include "fixtures.h"
#include "figures.h"
#include "floors.h"
#include "listing/filehandling.h"
#include "text/textlines.h"
#include "timing.h"

#include <QDir>

void MeasureListing(const BenchSettings& settings, std::vector<Figure>& figures)
{
    const QString directory = settings.directory + "/listing";
    QDir().mkpath(directory);
    CreatePictureFiles(directory, settings.files);
    const std::string native = directory.toStdString();
    const QString pattern = directory + "/*";
    const auto expected = static_cast<qsizetype>(settings.files);

    ReaddirStatLoop(native); // warm the caches
    std::size_t found = 0;
    const double readdirFloor = MedianMs(settings.repeat, [&] { found = ReaddirLoop(native); });
    const double statFloor = MedianMs(settings.repeat, [&] { found = ReaddirStatLoop(native); });

    for (TSortKey key : {skName, skSize, skTime}) {
        TListOptions options;
        options.sortKey = key;
        // The previous run's text is freed and the lines are counted outside the timed part.
        QString text;
        const double ms = MedianMs(settings.repeat, [&] { text = ListDirectory(pattern, options); },
                                   [&] { text = QString(); });
        const qsizetype count = CountTextLines(text);
        const char* what = key == skName ? "ListDirectory by name" : key == skSize ? "ListDirectory by size"
                                                                                   : "ListDirectory by time";
        figures.push_back({what, ms, key == skName ? readdirFloor : statFloor, key == skName ? 1.5 : 1.3, "ms",
                           count == expected && found == std::size_t(expected) + 2});
    }
}
