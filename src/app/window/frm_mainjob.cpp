// SPDX-License-Identifier: GPL-3.0-or-later
// The main job: Select files, Revert to original file names, Rename files.
#include "app/widgets/listtext.h"
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include "text/textlines.h"

#include "app/homepath.h"
#include "app/widgets/busycursor.h"
#include "app/widgets/longwork.h"
#include "app/window/editmarks.h"
#include "app/window/formmap.h"
#include "app/window/messagetext.h"

// What Select files reads from the window's controls.
static TSelectOptions ReadSelectOptions(const Ui::TfrmNamorex& ui) {
    TSelectOptions options;
    options.directory = ExpandHome(ui.edDir->text());
    options.fileFilter = ui.edFileFilter->text();
    options.removeExtensions = ui.cbHideExtensions->isChecked();
    options.sortOn = ui.cbSort->isChecked();
    options.sortKey = SelectedSortKey(*ui.cmbSorting);
    options.reverse = ui.cbReverseSort->isChecked();
    options.caseSensitive = ui.cbSortCase->isChecked();
    options.showFiles = ui.miFiles->isChecked();
    options.showDirectories = ui.miDirs->isChecked();
    options.withoutAttributes = ui.miNoAttributes->isChecked();
    options.readOnly = ui.miReadOnly->isChecked();
    options.hidden = ui.miHidden->isChecked();
    options.archive = ui.miArchive->isChecked();
    options.system = ui.miSystem->isChecked();
    return options;
}

void TfrmNamorex::btnSelectClick() {
    if (!EditsMayBeDiscarded())
        return;
    ListDirectory();
}

void TfrmNamorex::ListDirectory() {
    // A failed listing throws before anything on the window changes.
    const TBusyCursor busy;
    // The lists fill while the files' identities are read.
    FWorkingSet.SelectFiles(ReadSelectOptions(*ui),
                            [this](const QString& editText) { ShowSelection(editText); });
}

void TfrmNamorex::ShowSelection(const QString& editText) {
    const QStringList& names = FWorkingSet.originalNames();
    // With extensions shown, the edit list's text is the original names' text.
    ui->memOrig->setPlainText(FWorkingSet.extensionsShown() ? editText
                                                            : JoinTextLines(names, u"\n"));
    // Names that cannot stand on a line are left out: the caption says so.
    const QString leftOut = LeftOutNote(FWorkingSet.leftOut());
    SetPageCaption(*ui->tabOrig,
                   CountCaption(tr("Original files names"), names.size()) +
                       (leftOut.isEmpty() ? QString() : QStringLiteral(", ") + leftOut));
    ui->edOrigDirectory->setText(FWorkingSet.pattern());
    // The action's undo text belongs to the listing it was made in.
    SetUndoAvailable(false);
    ui->memEdit->setPlainText(editText);
    RememberEditListAsLeft();
}

void TfrmNamorex::btnRevertClick() {
    if (!EditsMayBeDiscarded())
        return;
    SetUndoAvailable(false);
    ui->memEdit->setPlainText(FWorkingSet.Revert(ui->cbHideExtensions->isChecked()));
    RememberEditListAsLeft();
}

// How many entries of the current names differ between two states of them.
static qsizetype ChangedEntries(const QStringList& before, const QStringList& after) {
    qsizetype changed = 0;
    for (qsizetype i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i])
            ++changed;
    return changed;
}

void TfrmNamorex::btnRenameClick() {
    bool asPlan = false;
    if (!RenameDespiteMarks(asPlan))
        return;
    const QStringList before =
        FWorkingSet.hasSelection() ? FWorkingSet.currentNames() : QStringList();
    TLongWork work(*this, tr("Renaming files..."));
    TRenameOptions options = RenameOptions(work.task());
    options.swapsAndShifts = options.swapsAndShifts || asPlan;
    // The window leaves the working set alone until the work is done.
    const TRenameSummary summary =
        work.Run([&, text = ListText(*ui->memEdit)] { return FWorkingSet.Rename(text, options); });
    AfterRename();
    // Lines a cancelled rename never reached are edits still to be used.
    if (summary.kind != TRenameSummary::Cancelled)
        RememberEditListAsLeft();
    if (summary.kind == TRenameSummary::Problems ||
        (summary.kind == TRenameSummary::Cancelled && !summary.problems.isEmpty()))
        FDialogs->ShowRenameProblems(summary.message, summary.problems,
                                     ChangedEntries(before, FWorkingSet.currentNames()));
    else
        FDialogs->ShowInformation(summary.message);
}

bool TfrmNamorex::RenameDespiteMarks(bool& asPlan) {
    asPlan = false;
    const TNameCheck& check = FEditMarks->check();
    // Differing counts are refused by Rename itself, with their own message.
    if (!FWorkingSet.hasSelection() || check.countsDiffer() || check.problemCount() == 0)
        return true;
    const qsizetype marked = check.problemCount();
    // Every marked line only waits for a name that another line frees: as a
    // plan they all go through.
    bool onlySwaps = !check.swapsAllowed();
    for (qsizetype line = check.nextMarked(-1), first = line; onlySwaps && line >= 0;) {
        onlySwaps = check.kind(line) == TNameCheck::Waits;
        line = check.nextMarked(line);
        if (line == first)
            break;
    }
    const QString problems =
        marked == 1 ? tr("1 line has problems and will not be renamed.")
                    : tr("%1 lines have problems and will not be renamed.").arg(marked);
    const QString question =
        problems + u' ' + tr("Rename the other %1?").arg(check.lineCount() - marked);
    switch (FDialogs->AskRenameWithProblems(question, onlySwaps)) {
    case TDialogs::TProblemsAnswer::Cancel:
        return false;
    case TDialogs::TProblemsAnswer::RenameOthers:
        return true;
    case TDialogs::TProblemsAnswer::RenameAsPlan:
        asPlan = onlySwaps;
        return true;
    }
    return false;
}
