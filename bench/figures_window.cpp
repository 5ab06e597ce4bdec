// SPDX-License-Identifier: GPL-3.0-or-later
// The main job through the window: Select files, Perform action, Revert,
// Import, Rename and its way back, each against its floor; with --million (and
// in the smoke run, at its own small sizes) the same job at a tenth of the
// names too, so that each step shows it grows linearly.
#include "app/widgets/listtext.h"
#include "app/widgets/namelist.h"
#include "app/window/tfrmnamorex.h"
#include "figures.h"
#include "fixtures.h"
#include "floors.h"
#include "silentdialogs.h"
#include "text/textlines.h"
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <sys/resource.h>

namespace {

double PeakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// What the window's job took at one size.
struct TWindowJob {
    int files = 0;
    PairedMs select, action;
    double peakListedMb = 0;
    double revertMs = 0, importMs = 0, renameMs = 0, renameBackMs = 0, renameFloorMs = 0;
    bool selectSane = false, actionSane = false, revertSane = false, importSane = false,
         renameSane = false, renameBackSane = false, renameFloorSane = false;
};

TWindowJob RunWindowJob(const BenchSettings& settings, int files, const QString& directory) {
    TWindowJob job;
    job.files = files;
    QDir().mkpath(directory);
    CreatePictureFiles(directory, files);
    const double memoryBefore = PeakMemoryMb();

    TSilentDialogs dialogs;
    TfrmNamorex form(&dialogs);
    WindowControl<QLineEdit>(form, "edDir").setText(directory);
    form.btnSelectClick();             // once untimed: the texts the floor puts into its lists
    job.peakListedMb = PeakMemoryMb(); // before the floor's lists exist
    const QString originalText = ListText(WindowControl<TNameList>(form, "memOrig"));
    const QString editText = ListText(WindowControl<TNameList>(form, "memEdit"));

    {
        // The floor: the bare readdir loop, and the same two texts put into two
        // lists of the window's kind. The program's own listing is no part of it.
        const std::string native = directory.toStdString();
        TNameList first, second;
        std::size_t found = 0;
        qsizetype floorLines = 0;
        job.select = PairedMedianMs(
            settings.repeat,
            [&] {
                found = ReaddirLoop(native);
                first.setPlainText(originalText);
                second.setPlainText(editText);
                floorLines = first.lineCount();
            },
            [&] { form.btnSelectClick(); });
        const qsizetype listed =
            CountTextLines(ListText(WindowControl<TNameList>(form, "memEdit")));
        job.selectSane = listed == files && dialogs.errors.isEmpty() && floorLines >= files &&
                         found == std::size_t(files) + 2;
    }

    // Perform action against its floor: the list's text read out and put back
    // with nothing done in between. Each program run starts from the listing.
    WindowControl<QTabWidget>(form, "pcActions")
        .setCurrentWidget(&WindowControl<QWidget>(form, "tsInsert")); // Insert at start
    WindowControl<QLineEdit>(form, "edInsert").setText(QStringLiteral("Trip "));
    TNameList& list = WindowControl<TNameList>(form, "memEdit");
    job.action = PairedMedianMs(
        settings.repeat, [&] { list.setPlainText(ListText(list)); }, [&] { form.btnActionClick(); },
        [&] { list.setPlainText(editText); });
    job.actionSane = ListText(list).startsWith(QStringLiteral("Trip ")) &&
                     CountTextLines(ListText(list)) == files;

    job.revertMs = MedianMs(1, [&] { form.btnRevertClick(); });
    job.revertSane = ListText(list) == editText;

    // Import from a text file: read, shown in the import list, then copied into
    // the edit list.
    const QString importPath = settings.directory + "/import-" + QString::number(files) + ".txt";
    {
        QStringList lines = SplitTextLines(editText);
        for (QString& line : lines)
            line.prepend(QStringLiteral("Trip "));
        QFile names(importPath);
        if (names.open(QIODevice::WriteOnly))
            names.write(JoinTextLines(lines, u"\n").toUtf8());
    }
    dialogs.importFile = importPath;
    job.importMs = MedianMs(1, [&] {
        WindowControl<QPushButton>(form, "btnLoadFromFile").click();
        WindowControl<QPushButton>(form, "btnApplyLoaded").click();
    });
    job.importSane = ListText(list).startsWith(QStringLiteral("Trip ")) &&
                     CountTextLines(ListText(list)) == files && dialogs.errors.isEmpty();
    QFile::remove(importPath);

    job.renameMs = MedianMs(1, [&] { form.btnRenameClick(); });
    job.renameSane = dialogs.errors.isEmpty() &&
                     dialogs.messages.value(0) == QStringLiteral("Rename successful");
    form.btnRevertClick();
    job.renameBackMs = MedianMs(1, [&] { form.btnRenameClick(); });
    job.renameBackSane = dialogs.errors.isEmpty() && dialogs.messages.size() == 2;

    // The floor of Rename from the window: the same renames in the same order,
    // one renameat2 each and nothing else; then back.
    {
        std::vector<std::string> from, to;
        for (const QString& name : SplitTextLines(originalText)) {
            from.push_back(name.toStdString());
            to.push_back((QStringLiteral("Trip ") + name).toStdString());
        }
        const std::string native = directory.toStdString();
        std::size_t renamed = 0;
        job.renameFloorMs = MedianMs(1, [&] { renamed = RenameLoop(native, from, to); });
        job.renameFloorSane =
            renamed == std::size_t(files) && RenameLoop(native, to, from) == std::size_t(files);
    }
    job.selectSane = job.selectSane && job.peakListedMb >= memoryBefore;
    return job;
}

std::string Names(int files) {
    return QLocale(QLocale::English).toString(files).toStdString() + " names";
}

void AddJobRows(const TWindowJob& job, bool sized, std::vector<Figure>& figures) {
    const std::string at = sized ? ", " + Names(job.files) : std::string();
    // Against its floor: at most 1.2 times up to 100,000 names, 3 times beyond.
    figures.push_back({"Select files in the window" + at, job.select.program, job.select.floor,
                       job.files <= 100000 ? 1.2 : 3.0, "ms", job.selectSane, "readdir + 2 lists"});
    figures.push_back({"Peak memory, names listed in the window" + at, job.peakListedMb, 0,
                       job.files <= 100000    ? 200.0
                       : job.files <= 1000000 ? 400.0
                                              : 0.0,
                       "MB", job.selectSane});
    figures.push_back({"Perform action (insert) in the window" + at, job.action.program,
                       job.action.floor, 1.3, "ms", job.actionSane, "list text out and in"});
    figures.push_back({"Revert in the window" + at, job.revertMs, 0, 0, "ms", job.revertSane});
    figures.push_back(
        {"Import from a file in the window" + at, job.importMs, 0, 0, "ms", job.importSane});
    figures.push_back(
        {"Rename files from the window" + at, job.renameMs, 0, 0, "ms", job.renameSane});
    figures.push_back(
        {"Rename back from the window" + at, job.renameBackMs, 0, 0, "ms", job.renameBackSane});
}

// Ten times the names may cost at most 11 times the time.
void AddGrowthRows(const TWindowJob& small, const TWindowJob& large, std::vector<Figure>& figures) {
    const double target = 1.1 * double(large.files) / double(small.files);
    const std::string against = Names(small.files);
    const std::string name = ": " + Names(large.files) + " against " + against;
    const bool sane = large.selectSane && small.selectSane;
    const auto row = [&](const std::string& step, double largeMs, double smallMs, bool rowSane) {
        figures.push_back({step + name, largeMs, smallMs, target, "ms", sane && rowSane, against});
    };
    row("Select files in the window", large.select.program, small.select.program, true);
    row("Select files floor", large.select.floor, small.select.floor, true);
    row("Perform action in the window", large.action.program, small.action.program,
        large.actionSane && small.actionSane);
    // Its floor holds the live check of every changed line too: how that grows.
    row("Perform action floor", large.action.floor, small.action.floor,
        large.actionSane && small.actionSane);
    row("Revert in the window", large.revertMs, small.revertMs,
        large.revertSane && small.revertSane);
    row("Import in the window", large.importMs, small.importMs,
        large.importSane && small.importSane);
    row("Rename from the window", large.renameMs, small.renameMs,
        large.renameSane && small.renameSane);
    // The kernel's own renames in a folder ten times as full: how they grow.
    row("Rename floor", large.renameFloorMs, small.renameFloorMs,
        large.renameFloorSane && small.renameFloorSane);
}

} // namespace

int RunWindowJobAlone(const BenchSettings& settings) {
    const TWindowJob job = RunWindowJob(settings, settings.files, settings.directory + "/window");
    std::printf("window-job %d %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %d %d %d %d %d %d "
                "%.4f %d\n",
                job.files, job.select.program, job.select.floor, job.action.program,
                job.action.floor, job.peakListedMb, job.revertMs, job.importMs, job.renameMs,
                job.renameBackMs, PeakMemoryMb(), int(job.selectSane), int(job.actionSane),
                int(job.revertSane), int(job.importSane), int(job.renameSane),
                int(job.renameBackSane), job.renameFloorMs, int(job.renameFloorSane));
    return 0;
}

namespace {

// The job at one size run by this program in a process of its own; a job
// that did not report is not sane.
TWindowJob WindowJobInItsOwnProcess(const BenchSettings& settings, int files, double& peakAfterMb) {
    TWindowJob job;
    job.files = files;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--window-job"), QStringLiteral("--files"), QString::number(files),
                 QStringLiteral("--repeat"), QString::number(settings.repeat)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return job;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n')) {
        const QStringList f = line.split(u' ');
        if (f.size() != 20 || f[0] != QStringLiteral("window-job"))
            continue;
        job.select.program = f[2].toDouble();
        job.select.floor = f[3].toDouble();
        job.action.program = f[4].toDouble();
        job.action.floor = f[5].toDouble();
        job.peakListedMb = f[6].toDouble();
        job.revertMs = f[7].toDouble();
        job.importMs = f[8].toDouble();
        job.renameMs = f[9].toDouble();
        job.renameBackMs = f[10].toDouble();
        peakAfterMb = f[11].toDouble();
        job.selectSane = f[12] == u'1' && f[1].toInt() == files;
        job.actionSane = f[13] == u'1';
        job.revertSane = f[14] == u'1';
        job.importSane = f[15] == u'1';
        job.renameSane = f[16] == u'1';
        job.renameBackSane = f[17] == u'1';
        job.renameFloorMs = f[18].toDouble();
        job.renameFloorSane = f[19] == u'1';
    }
    return job;
}

} // namespace

void MeasureWindow(const BenchSettings& settings, std::vector<Figure>& figures) {
    // Each size in a process of its own, as a user starts the program for one
    // folder: its peak memory is its own, with nothing left over from another.
    const bool growth = settings.million || settings.check;
    double peakAfterMb = 0;
    std::optional<TWindowJob> small;
    if (growth) {
        small = WindowJobInItsOwnProcess(settings, std::max(1, settings.files / 10), peakAfterMb);
        AddJobRows(*small, true, figures);
    }
    const TWindowJob large = WindowJobInItsOwnProcess(settings, settings.files, peakAfterMb);
    AddJobRows(large, growth, figures);
    if (small)
        AddGrowthRows(*small, large, figures);
    figures.push_back(
        {"Peak memory after the whole job", peakAfterMb, 0, 0, "MB", large.renameBackSane});
}
