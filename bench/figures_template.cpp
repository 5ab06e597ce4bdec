// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures_template.h"

#include "editing/templateaction.h"
#include "fixtures_template.h"
#include "timing.h"

#include <QFile>
#include <QStandardPaths>
#include <cstdio>
#include <exiv2/exiv2.hpp>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Times filling the {taken} template for generated JPEGs against a plain loop that reads the same
// files with exiv2, then times exiftool over the same folder if it is installed. The photos are
// made once and shared by all the runs. Floor and program alternate within each of two thread
// settings, and a row is sane only if both sides found a date in every photo. The environment
// declared here is handed on to the exiftool process.
extern char** environ;

namespace {

// The floor: each file opened with exiv2 and its metadata read, one after the
// other, nothing else. Counts the files that held a date taken.
int ReadEachWithExiv2(const QString& directory, const QStringList& names) {
    int dated = 0;
    for (const QString& name : names) {
        // The try sits inside the loop, so an unreadable file is left out of the count and the
        // rest are still read; the caller notices the lower count.
        try {
            auto image =
                Exiv2::ImageFactory::open(QFile::encodeName(directory + '/' + name).toStdString());
            image->readMetadata();
            const Exiv2::ExifData& exif = image->exifData();
            if (exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal")) != exif.end())
                ++dated;
        } catch (...) {
        }
    }
    return dated;
}

// `exiftool -q -DateTimeOriginal DIR`, its output thrown away.
bool RunExiftool(const QString& exiftool, const QString& directory) {
    // These arrays own the bytes argv points to, so they must live until the spawn call has
    // returned.
    const QByteArray program = QFile::encodeName(exiftool), dir = QFile::encodeName(directory);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {program.constData(), "-q", "-DateTimeOriginal", dir.constData(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno. It does not search PATH, so the
    // program has to come as a path.
    const int error = posix_spawn(&pid, program.constData(), &actions, nullptr,
                                  const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    int status = 0;
    // Waiting makes the measured time cover the whole run and reaps the child.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

void MeasureTemplate(const BenchSettings& settings, std::vector<Figure>& figures) {
    // Keeps exiv2's warnings from being printed during the timed loops.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    const int count = std::min(settings.files, 10000);
    const QString directory = settings.directory + "/template-photos";
    const QStringList names = CreateExifPhotos(directory, count);
    QString text;
    // Drops the four characters of the extension, so IMG.jpg would give IMG. Lines and names keep
    // the same order.
    for (const QString& name : names)
        text += name.chopped(4) + "\r\n";
    const TNameTemplate taken = TNameTemplate::Parse("{taken}");
    const std::string files = ", " + std::to_string(count) + " JPEGs with EXIF";

    for (const int threads : {0, 1}) {
        int dated = 0;
        TTemplateOutcome outcome;
        const PairedMs ms = PairedMedianMs(
            settings.repeat, [&] { dated = ReadEachWithExiv2(directory, names); },
            [&] {
                TTemplateProgress progress;
                outcome = FillTemplateLines(text, taken, directory, names, progress, threads);
            });
        // The text check covers the first line only; the unchanged count covers the others.
        const bool sane = names.size() == count && dated == count && outcome.unchanged == 0 &&
                          outcome.text.startsWith("2023-01-01 00.00.00\r\n");
        figures.push_back({std::string("Template {taken}") + (threads == 1 ? " one thread" : "") +
                               files + " (core)",
                           ms.program, ms.floor, 1.3, "ms", sane, "exiv2 read loop"});
    }

    const QString exiftool = QStandardPaths::findExecutable("exiftool");
    if (exiftool.isEmpty()) {
        std::printf("exiftool not found: its peer row is left out\n");
        return;
    }
    bool ran = true;
    // A single run, with no floor or target: the row is there for comparison.
    const double peer = MedianMs(1, [&] { ran = RunExiftool(exiftool, directory); });
    figures.push_back({"peer: exiftool -DateTimeOriginal" + files, peer, 0, 0, "ms", ran});
}
