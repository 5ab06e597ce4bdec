// SPDX-License-Identifier: GPL-3.0-or-later
// The live check of the edit list and the rename journal, each against the
// same work without them.
#include "app/widgets/listtext.h"
#include "app/widgets/namelist.h"
#include "app/window/editmarks.h"
#include "app/window/tfrmnamorex.h"
#include "figures.h"
#include "fixtures.h"
#include "renaming/renamecommand.h"
#include "renaming/renameundo.h"
#include "renaming/workingset.h"
#include "silentdialogs.h"
#include "text/textlines.h"
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <vector>

namespace {

void Key(TNameList& edit, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&edit, &press);
    QCoreApplication::sendEvent(&edit, &release);
}

// Single keystrokes typed at the end of the middle line, a letter, then
// Backspace, in turns: the slower of the letters' median and the Backspaces'.
// One median of both kinds would fall on the boundary between them and tell
// the cost of neither.
double KeystrokeMs(TNameList& edit, int keystrokes) {
    edit.moveCaretToLine(int(edit.lineCount() / 2));
    Key(edit, Qt::Key_End, {});
    std::vector<double> letters, backspaces;
    for (int typed = 0; typed < 2 * keystrokes; ++typed) {
        if (typed % 2 == 0)
            letters.push_back(MedianMs(1, [&] { Key(edit, Qt::Key_X, QStringLiteral("x")); }));
        else
            backspaces.push_back(MedianMs(1, [&] { Key(edit, Qt::Key_Backspace, {}); }));
    }
    std::sort(letters.begin(), letters.end());
    std::sort(backspaces.begin(), backspaces.end());
    return std::max(letters[letters.size() / 2], backspaces[backspaces.size() / 2]);
}

} // namespace

void MeasurePlan(const BenchSettings& settings, std::vector<Figure>& figures) {
    const QString directory = settings.directory + "/plan";
    QDir().mkpath(directory);
    CreatePictureFiles(directory, settings.files);

    // Select files, and the full check of the edit list that follows it.
    TSilentDialogs dialogs;
    TfrmNamorex form(&dialogs);
    WindowControl<QLineEdit>(form, "edDir").setText(directory);
    const double select = MedianMs(settings.repeat, [&] { form.btnSelectClick(); });
    const double check = MedianMs(settings.repeat, [&] { form.editMarks().Refresh(); });
    const bool listed = form.workingSet().currentNames().size() == settings.files &&
                        dialogs.errors.isEmpty() && form.editMarks().check().problemCount() == 0;
    figures.push_back({"Full check of the edit list after Select files", check, select, 0.1, "ms",
                       listed, "Select files"});

    // A keystroke in the edit list, against the same keystroke in a plain box.
    const int keystrokes = 4 * settings.repeat + 1;
    TNameList plain;
    plain.setPlainText(ListText(WindowControl<TNameList>(form, "memEdit")));
    const double plainKey = KeystrokeMs(plain, keystrokes);
    TNameList& edit = WindowControl<TNameList>(form, "memEdit");
    const double markedKey = KeystrokeMs(edit, keystrokes);
    // A line changed, not timed: it is checked, and it is fine.
    Key(edit, Qt::Key_X, QStringLiteral("x"));
    const bool typedSane = form.editMarks().check().lineCount() == settings.files &&
                           form.editMarks().check().problemCount() == 0;
    // The limit is 5 ms: as a ratio to this run's floor.
    figures.push_back({"Keystroke in the edit list with the live check (limit 5 ms)", markedKey,
                       plainKey, plainKey > 0 ? 5.0 / plainKey : 0, "ms", typedSane,
                       "keystroke in a plain box"});

    // Rename with the journal against the same rename without it.
    TWorkingSet set;
    TSelectOptions options;
    options.directory = directory;
    options.removeExtensions = false;
    const QString original = set.SelectFiles(options);
    QStringList newLines = SplitTextLines(original);
    for (QString& line : newLines)
        line.prepend(QStringLiteral("Holiday "));
    const QString edited = JoinTextLines(newLines);
    TRenameOptions bare;
    TRenameOptions journaled;
    journaled.journalPath = settings.directory + "/state/namorex/last-rename.journal";
    bool bareSane = true, journalSane = true;
    const PairedMs ms = PairedMedianMs(
        settings.repeat,
        [&] {
            bareSane = bareSane && set.Rename(edited, bare).kind == TRenameSummary::Renamed &&
                       set.Rename(original, bare).kind == TRenameSummary::Renamed;
        },
        [&] {
            journalSane = journalSane &&
                          set.Rename(edited, journaled).kind == TRenameSummary::Renamed &&
                          set.Rename(original, journaled).kind == TRenameSummary::Renamed;
        });
    figures.push_back({"Rename every file with the journal (core)", ms.program / 2, ms.floor / 2,
                       1.1, "ms", bareSane && journalSane && QFile::exists(journaled.journalPath),
                       "rename without journal"});

    // Undo last rename against the rename it takes back: reading the journal,
    // finding each file and renaming it back.
    const QStringList names = SplitTextLines(original);
    const QString folder = directory + "/";
    bool renameSane = true, undoSane = true;
    const PairedMs undo = PairedMedianMs(
        settings.repeat,
        [&] {
            QStringList current = names;
            renameSane =
                renameSane && RenameLines(folder, current, {}, newLines, true, journaled).kind ==
                                  TRenameSummary::Renamed;
        },
        [&] {
            const TUndoResult result = UndoLastRename(journaled.journalPath);
            undoSane = undoSane && result.summary.kind == TRenameSummary::Renamed &&
                       result.summary.problems.isEmpty();
        });
    figures.push_back({"Undo last rename (core)", undo.program, undo.floor, 1.5, "ms",
                       renameSane && undoSane && !QFile::exists(journaled.journalPath),
                       "the rename with the journal"});
}
