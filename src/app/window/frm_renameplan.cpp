// SPDX-License-Identifier: GPL-3.0-or-later
// Rename as a plan: the live check of the edit list, Allow swaps and shifts,
// Undo last rename, and progress on long renames.
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include "app/widgets/longwork.h"
#include "app/window/editmarks.h"
#include "renaming/renamejournal.h"
#include "renaming/renameundo.h"

#include <QFileInfo>
#include <QShortcut>

void TfrmNamorex::SetUpRenamePlan() {
    FEditMarks = new TEditMarks(*ui->memEdit, *ui->laProblems, FWorkingSet, this);
    FEditMarks->SetSwapsAllowed(ui->miSwapsAndShifts->isChecked());
    // The tick is restored with the other menu ticks: follow it however it changes.
    connect(ui->miSwapsAndShifts, &QAction::toggled, this,
            Handler(&TfrmNamorex::miSwapsAndShiftsClick));
    connect(ui->miUndoRename, &QAction::triggered, this, Handler(&TfrmNamorex::miUndoRenameClick));
    auto* next =
        new QShortcut(QKeySequence(Qt::Key_F8), ui->memEdit, nullptr, nullptr, Qt::WidgetShortcut);
    connect(next, &QShortcut::activated, this, [this] { FEditMarks->GoToNextMark(true); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8), ui->memEdit, nullptr,
                                   nullptr, Qt::WidgetShortcut);
    connect(previous, &QShortcut::activated, this, [this] { FEditMarks->GoToNextMark(false); });
    UpdateUndoRenameAvailable();
}

void TfrmNamorex::miSwapsAndShiftsClick() {
    FEditMarks->SetSwapsAllowed(ui->miSwapsAndShifts->isChecked());
}

void TfrmNamorex::UpdateUndoRenameAvailable() {
    ui->miUndoRename->setEnabled(QFileInfo::exists(JournalPath()));
}

TRenameOptions TfrmNamorex::RenameOptions(TLongWorkTask& task) const {
    TRenameOptions options;
    options.swapsAndShifts = ui->miSwapsAndShifts->isChecked();
    options.journalPath = JournalPath();
    options.progress = [&task](qsizetype done, qsizetype total) {
        return task.Report(done, total);
    };
    // Asked before any file moves, while the work waits.
    options.renameWithoutJournal = [this, &task] {
        return task.Ask([this] {
            return FDialogs->AskRenameAnyway(
                tr("The rename cannot be recorded for Undo last rename. Rename anyway?"));
        });
    };
    return options;
}

void TfrmNamorex::AfterRename() {
    FEditMarks->Refresh();
    UpdateUndoRenameAvailable();
}

void TfrmNamorex::miUndoRenameClick() {
    // Undo lists the undone directory again when it is the listed one: edits
    // pending there are asked about first, as before any listing.
    const std::optional<TJournalHead> journal = ReadJournalHead(JournalPath());
    if (journal && FWorkingSet.hasSelection() &&
        AbsoluteDirectory(FWorkingSet.directory()) == journal->directory && !EditsMayBeDiscarded())
        return;
    TLongWork work(*this, tr("Undoing the last rename..."));
    const TUndoResult result = work.Run([&task = work.task(), journalPath = JournalPath()] {
        return UndoLastRename(journalPath, [&task](qsizetype done, qsizetype total) {
            return task.Report(done, total);
        });
    });
    UpdateUndoRenameAvailable();
    if (result.nothingToUndo) {
        FDialogs->ShowInformation(tr("There is nothing to undo"));
        return;
    }
    // The listed directory changed under the listing: list it again.
    if (FWorkingSet.hasSelection() &&
        AbsoluteDirectory(FWorkingSet.directory()) == result.directory)
        FWorkingSet.Relist([this](const QString& editText) { ShowSelection(editText); });
    if (result.summary.kind == TRenameSummary::Problems ||
        (result.summary.kind == TRenameSummary::Cancelled && !result.summary.problems.isEmpty()))
        FDialogs->ShowErrorDialog(result.summary.message);
    else
        FDialogs->ShowInformation(result.summary.message);
}
