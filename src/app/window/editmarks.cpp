// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/editmarks.h"

#include "platform/fileidentity.h"
#include "renaming/workingset.h"

#include "app/widgets/namelist.h"

#include <QLabel>

namespace {

// A background for marked lines that keeps the text readable on light and
// dark themes: a red of the base colour's own lightness.
QColor MarkColour(const QPalette& palette) {
    // Lightness runs from 0 to 255, so 128 splits dark from light: a white base (255) gets the
    // pale red of lightness 222, a base of 30 the deep one of 70.
    const QColor base = palette.color(QPalette::Base);
    return base.lightness() < 128 ? QColor::fromHsl(0, 140, 70) : QColor::fromHsl(0, 200, 222);
}

// More changed lines than this are checked all at once.
constexpr int kLinesPerPartialCheck = 64;

} // namespace

// Nothing is checked here. FLines starts at -1, which no line count equals, so the first edit goes
// through CheckAll unless Refresh came before it.
TEditMarks::TEditMarks(TNameList& edit, QLabel& label, const TWorkingSet& workingSet,
                       QObject* parent)
    : QObject(parent), FEdit(edit), FLabel(label), FWorkingSet(workingSet) {
    connect(&FEdit, &TNameList::linesEdited, this, &TEditMarks::LinesEdited);
    connect(&FEdit, &TNameList::scrolled, this, &TEditMarks::PaintVisible);
    connect(&FEdit, &TNameList::caretMoved, this, &TEditMarks::ShowCaretReason);
    FLabel.setText({});
}

bool TEditMarks::WorkingSetChanged() {
    // The generation tells whether the names and rules held by FCheck are still those of the
    // working set; when it is unchanged, the costlier Reset is spared.
    if (FWorkingSet.generation() == FGeneration)
        return false;
    FGeneration = FWorkingSet.generation();
    // The first callback keeps its own copy of the directory, while the second reads the working
    // set through this each time it is called.
    const QString directory = FWorkingSet.directory();
    FCheck.Reset(
        FWorkingSet.currentNames(), FWorkingSet.extensionsShown(),
        [directory](const QString& name) {
            // The name is appended with nothing between, so the directory has to end in its
            // separator.
            return platform::EntryExists((directory + name).toStdString());
        },
        [this](qsizetype line) {
            // ListedState's value is the index here: 0 is Fine, 1 Gone, 2 Replaced. The order must
            // follow that enum, and a new state needs an entry of its own.
            static constexpr TNameCheck::Kind kinds[] = {TNameCheck::Fine, TNameCheck::Gone,
                                                         TNameCheck::Replaced};
            return kinds[FWorkingSet.ListedState(line)];
        },
        FWorkingSet.ignoresCase());
    return true;
}

void TEditMarks::Refresh() {
    // The result doesn't matter here, as all lines are checked next in either case.
    WorkingSetChanged();
    CheckAll();
    ShowResult();
}

void TEditMarks::SetSwapsAllowed(bool allowed) {
    FCheck.SetSwapsAllowed(allowed);
    ShowResult();
}

void TEditMarks::CheckAll() {
    // Remembered so that LinesEdited can tell whether lines were added or removed since.
    FLines = FEdit.lineCount();
    if (!FWorkingSet.hasSelection()) {
        FCheck.Reset({}, false, {});
        FCheck.SetLines({});
        return;
    }
    if (FLines != FWorkingSet.currentNames().size()) {
        FCheck.SetLines(QStringList(FLines)); // only the count matters then
        return;
    }
    FCheck.SetText(FEdit.toPlainText());
}

void TEditMarks::LinesEdited(int first, int last) {
    const qsizetype lines = FEdit.lineCount();
    // WorkingSetChanged stands first so that && can't skip it: the check must have the current
    // names before any line is set. With a changed line count the line numbers have shifted, so a
    // partial check would compare the wrong pairs.
    const bool partial = !WorkingSetChanged() && lines == FLines && !FCheck.countsDiffer() &&
                         FWorkingSet.hasSelection();
    if (partial && last - first < kLinesPerPartialCheck) {
        for (int line = first; line <= last && line < lines; ++line)
            FCheck.SetLine(line, FEdit.lineText(line));
    } else {
        CheckAll();
    }
    ShowResult();
}

void TEditMarks::ShowResult() {
    const qsizetype count = FCheck.problemCount();
    FLabel.setText(count == 0   ? QString()
                   : count == 1 ? tr("1 problem")
                                : tr("%1 problems").arg(count));
    PaintVisible();
    ShowCaretReason();
}

void TEditMarks::PaintVisible() {
    // Only the lines on screen carry the mark: a million marked lines would
    // cost a marker each.
    QList<int> marks;
    // With differing counts, line i no longer belongs to name i, so no single line is marked.
    if (FCheck.problemCount() > 0 && !FCheck.countsDiffer()) {
        const int first = FEdit.firstVisibleLine();
        const int end = std::min<qsizetype>(first + FEdit.linesOnScreen() + 1, FLines);
        for (int line = first; line < end; ++line)
            if (FCheck.isMarked(line))
                marks.append(line);
    }
    // Also called with an empty list, so a solved problem reaches the list as well.
    FEdit.setMarkedLines(marks, MarkColour(FEdit.palette()));
}

void TEditMarks::ShowCaretReason() {
    const int line = FEdit.caretLine();
    const QString reason = FCheck.reason(line);
    const QString shown =
        reason.isEmpty() ? QString() : tr("Line %1: %2").arg(QString::number(line + 1), reason);
    // This runs on every caret move, so the label is touched only when the text differs.
    if (FLabel.toolTip() != shown) {
        FLabel.setToolTip(shown);
        FLabel.setAccessibleDescription(shown);
    }
}

void TEditMarks::GoToNextMark(bool forward) {
    const qsizetype line = FEdit.caretLine();
    const qsizetype target = forward ? FCheck.nextMarked(line) : FCheck.previousMarked(line);
    if (target < 0)
        return;
    FEdit.moveCaretToLine(int(target));
}
