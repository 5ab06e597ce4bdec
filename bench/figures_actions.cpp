// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editactions.h"
#include "figures.h"
#include "floors.h"
#include "peers.h"
#include "timing.h"

#include <QFile>
#include <QString>
#include <vector>

namespace {

QString PictureLines(int count) {
    QString text;
    // 4 + 7 + 4 + 2 = 17 characters a line, so the loop fills the reserved space without growing
    // the string.
    text.reserve(qsizetype(count) * 17);
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("IMG_%1.jpg\r\n").arg(i, 7, 10, QChar('0'));
    return text;
}

// A file that cannot be opened reads as empty, so a missing peer output does not match a non-empty
// expected text.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One edit action, its target against the one-pass floor, and a peer tool
// doing the same job on the same lines.
struct ActionCase {
    const char* name;
    TEditActionOptions options;
    double target; // ratio to the floor, chosen from measurements on the shared 2-core machine
    // The program, then its arguments; element 0 also labels the peer's row.
    std::vector<const char*> peer;
    double peerTarget; // ratio to the peer
};

// Options and peer command of a case must give the same bytes, because MeasureActions compares
// them. The peers split at the line feed only, so the carriage return stays part of the line they
// see.
std::vector<ActionCase> ActionCases() {
    std::vector<ActionCase> cases;
    TEditActionOptions replace;
    replace.action = TEditAction::Replace;
    replace.replace.findText = "img";
    replace.replace.replaceWith = "PHOTO";
    replace.replace.ignoreCase = true;
    cases.push_back({"Replace (ignore case)", replace, 12.0, {"sed", "s/img/PHOTO/gI"}, 1.0});

    TEditActionOptions regex;
    regex.action = TEditAction::Replace;
    regex.replace.findText = "IMG_([0-9]+)";
    regex.replace.replaceWith = "PHOTO_\\1";
    regex.replace.ignoreCase = false;
    regex.replace.regularExpression = true;
    cases.push_back({"Replace by regular expression, one group",
                     regex,
                     25.0,
                     {"sed", "-E", "s/IMG_([0-9]+)/PHOTO_\\1/g"},
                     1.0});

    TEditActionOptions insert;
    insert.action = TEditAction::Insert;
    insert.insert.text = "2024 ";
    insert.insert.position = TInsertPosition::AtChar;
    insert.insert.atChar = 5;
    // The sed side keeps the first four characters and puts the text after them: IMG_0000012.jpg
    // becomes IMG_2024 0000012.jpg.
    cases.push_back({"Insert at character", insert, 8.0, {"sed", "s/^..../&2024 /"}, 1.0});

    TEditActionOptions remove;
    remove.action = TEditAction::Delete;
    remove.remove.count = 4;
    cases.push_back({"Delete from start", remove, 8.0, {"sed", "-E", "s/^.{0,4}//"}, 1.0});

    TEditActionOptions capitalize;
    capitalize.action = TEditAction::Capitalize;
    capitalize.capitalize = TCapitalizeMode::FirstOfWord;
    // The first sed command lowers the whole line; the second raises the first letter after the
    // line start or a separator, skipping digits. IMG_0000012.jpg turns into img_0000012.jpg, then
    // Img_0000012.Jpg.
    cases.push_back({"Capitalize words",
                     capitalize,
                     9.0,
                     {"sed", "-E", "s/.*/\\L&/; s/(^|[^a-z0-9'])([0-9]*)([a-z])/\\1\\2\\u\\3/g"},
                     1.0});

    TEditActionOptions numbering;
    numbering.action = TEditAction::Numbering;
    numbering.numbering.padWidth = 7;
    // sed cannot count lines; awk is the peer that does this job.
    cases.push_back(
        {"Numbering", numbering, 8.0, {"awk", "{ printf \"%07d. %s\\n\", NR, $0 }"}, 1.0});
    return cases;
}

} // namespace

// The same text goes to the program in memory and to the peers as a file. If that file cannot be
// written, no row is added.
void MeasureActions(const BenchSettings& settings, std::vector<Figure>& figures) {
    const QString text = PictureLines(settings.lines);
    const QString input = settings.directory + "/lines.txt";
    const QString output = settings.directory + "/peer-output.txt";
    {
        // The block closes the file, and so flushes it, before a peer reads it.
        QFile out(input);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
            return;
    }
    const std::string lines = ", " + std::to_string(settings.lines) + " lines";
    for (const ActionCase& action : ActionCases()) {
        // The program's result once, untimed: its size sets the floor's, its
        // text is what the peer must produce.
        const QByteArray expected = PerformEditAction(text, action.options).toUtf8();
        const qsizetype resultSize = QString::fromUtf8(expected).size();

        QString result, floorResult;
        bool floorSane = true;
        const PairedMs ms = PairedMedianMs(
            settings.repeat, [&] { floorResult = CopyPass(text, resultSize); },
            [&] { result = PerformEditAction(text, action.options); },
            [&] { // untimed, between the two
                floorSane = floorSane && floorResult.size() == resultSize;
                result = QString();
                floorResult = QString();
            });
        // The floor's size had to be checked before its text was cleared, so failures gather in
        // floorSane; the program's text is compared here, after the last run.
        const bool sane = result.toUtf8() == expected && floorSane && resultSize > 0;
        figures.push_back({action.name + lines + " (core)", ms.program, ms.floor, action.target,
                           "ms", sane, "one pass"});

        bool peerRan = true;
        // RunPeer stands first in the condition so that it runs in every sample; the other way
        // round, one failure would leave the later samples timing nothing.
        const double peer = MedianMs(
            settings.repeat, [&] { peerRan = RunPeer(action.peer, input, output) && peerRan; });
        const bool sameJob = peerRan && ReadAll(output) == expected;
        figures.push_back({action.name + lines + " (core)", ms.program, peer, action.peerTarget,
                           "ms", sameJob, action.peer[0]});
    }
}
