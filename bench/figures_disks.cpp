// SPDX-License-Identifier: GPL-3.0-or-later
// What checking each file's identity costs a rename, and a rename on a camera
// card's file system (exFAT through FUSE) against the shell's `mv -n`.
#include "figures.h"
#include "fixtures.h"
#include "renaming/renamecommand.h"
#include "renaming/workingset.h"
#include "text/textlines.h"
#include "timing.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// Waits up to 600,000 ms, ten minutes. A program that cannot start, runs out of time, crashes or
// exits with a code other than 0 gives false.
bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(600000);
    // Filled on failure too, with the error stream merged in, so callers can show the reason.
    // Trimming drops the final newline, which lets a printed device path serve as an argument.
    if (output)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The number and order of lines stay as they were, so each new line still belongs to its old name.
QString EditedText(const QString& original) {
    QStringList lines = SplitTextLines(original);
    for (QString& line : lines)
        line.prepend(QStringLiteral("Holiday "));
    return JoinTextLines(lines);
}

// Both sides rename all files there and back, so every sample starts from the original names.
void MeasureIdentityCheck(const BenchSettings& settings, std::vector<Figure>& figures) {
    const QString directory = settings.directory + "/identity";
    QDir().mkpath(directory);
    CreatePictureFiles(directory, settings.files);
    TWorkingSet set;
    TSelectOptions options;
    options.directory = directory;
    options.removeExtensions = false;
    const QString original = set.SelectFiles(options);
    const QString edited = EditedText(original);
    // The same rename, handed no identities: nothing is checked. It splits
    // the edit text into lines as the working set's Rename does.
    QStringList current = set.currentNames();
    bool bareSane = true, checkedSane = true;
    const PairedMs ms = PairedMedianMs(
        settings.repeat,
        [&] {
            // After one failed rename the && chain skips all later ones. The times then mean
            // nothing, and the row is marked as not sane.
            bareSane =
                bareSane &&
                RenameLines(set.directory(), current, {}, SplitTextLines(edited), true, {}).kind ==
                    TRenameSummary::Renamed &&
                RenameLines(set.directory(), current, {}, SplitTextLines(original), true, {})
                        .kind == TRenameSummary::Renamed;
        },
        [&] {
            checkedSane = checkedSane && set.Rename(edited).kind == TRenameSummary::Renamed &&
                          set.Rename(original).kind == TRenameSummary::Renamed;
        });
    // A sample holds two renames of every file, so a sample of 300 ms is shown as 150 ms.
    figures.push_back({"Rename every file with the identity check (core)", ms.program / 2,
                       ms.floor / 2, 1.05, "ms", bareSane && checkedSane,
                       "rename without the identity check"});
}

// 10,000 files on an exFAT image mounted through exfat-fuse; without root or
// the driver the row is shown as not measured.
void MeasureExfat(const BenchSettings& settings, std::vector<Figure>& figures) {
    const int files = std::min(settings.files, 10000);
    const std::string name =
        "Rename " + std::to_string(files) + " files on exFAT through FUSE (core)";
    // Holds both the image and the mount point, and is deleted when the function returns.
    // Unmounting and detaching therefore have to come before that.
    QTemporaryDir scratch(settings.directory + "/exfat-XXXXXX");
    const QString image = scratch.filePath("card.img"), point = scratch.filePath("card");
    QDir().mkpath(point);
    QFile file(image);
    QString device, why;
    bool mounted = false;
    if (::geteuid() != 0) {
        why = "needs root for the loop device";
    } else if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(256) << 20)) {
        why = "cannot make the image";
    } else {
        // The image now has its full length, 256 << 20 = 268,435,456 bytes. The handle is closed
        // before the loop device takes the file over.
        file.close();
        // On success losetup prints the path of the device it took. On failure the same string
        // holds the error text, so it is moved to the reason and cleared; otherwise the detach at
        // the end would take the message for a device.
        if (!Run("losetup", {"-f", "--show", image}, &device))
            why = "losetup: " + device, device.clear();
        else if (!Run("mkfs.exfat", {device}, &why) ||
                 !Run("mount.exfat-fuse", {device, point}, &why))
            why = "mount: " + why;
        else
            mounted = true;
    }
    // The row is still added, with zero times, sane set, and the reason in the peer's label.
    if (!mounted) {
        std::fprintf(stderr, "%s: not measured (%s)\n", name.c_str(), qPrintable(why));
        figures.push_back(
            {name, 0, 0, 1.2, "ms", true, "mv -n loop, not measured: " + why.toStdString()});
    } else {
        CreatePictureFiles(point, files);
        TWorkingSet set;
        TSelectOptions options;
        options.directory = point;
        options.removeExtensions = false;
        const QString original = set.SelectFiles(options);
        const QString edited = EditedText(original);
        // The word after the script becomes $0, so the folder is $1 and the prefix $2. The pattern
        // is expanded once, before the loop, so renamed files are not met again, and a failed cd
        // stops the loop from renaming elsewhere.
        const QString script =
            QStringLiteral("cd \"$1\" && for f in *; do mv -n -- \"$f\" \"$2$f\"; done");
        bool peerSane = true, sane = true;
        const PairedMs ms = PairedMedianMs(
            std::min(settings.repeat, 3),
            [&] {
                // The loop's exit status is that of its last mv alone, so the renamed files are
                // counted as well.
                peerSane = peerSane && Run("bash", {"-c", script, "mv", point, "Holiday "}) &&
                           QDir(point).entryList({"Holiday *"}, QDir::Files).size() == files;
                // Back, outside the measured pair's other half: the same loop the other way.
                const QString back = QStringLiteral(
                    "cd \"$1\" && for f in Holiday*; do mv -n -- \"$f\" \"${f#Holiday }\"; done");
                peerSane = peerSane && Run("bash", {"-c", back, "mv", point});
            },
            [&] {
                sane = sane && set.Rename(edited).kind == TRenameSummary::Renamed &&
                       set.Rename(original).kind == TRenameSummary::Renamed;
            });
        figures.push_back(
            {name, ms.program / 2, ms.floor / 2, 1.2, "ms", sane && peerSane, "mv -n loop (peer)"});
        // A file system still in use refuses to unmount. This tries up to 50 times with 100 ms
        // after each failure, about 5 seconds of pauses.
        for (int attempt = 0; attempt < 50 && !Run("umount", {point}); ++attempt)
            QThread::msleep(100);
    }
    // Also reached when mkfs or mount failed, since the device is attached by then.
    if (!device.isEmpty())
        Run("losetup", {"-d", device});
}

} // namespace

void MeasureDisks(const BenchSettings& settings, std::vector<Figure>& figures) {
    MeasureIdentityCheck(settings, figures);
    MeasureExfat(settings, figures);
}
