// The main job: Select files, Revert to original file names, Rename files.
#include "app/tfrmnamorex.h"
#include "app/listtext.h"

#include "text/textlines.h"

#include "app/busycursor.h"
#include "app/messagetext.h"
#include "app/progressdialog.h"

// What Select files reads from the window's controls.
static TSelectOptions ReadSelectOptions(const Ui::TfrmNamorex& ui) {
    TSelectOptions options;
    options.directory = ui.edDir->text();
    options.fileFilter = ui.edFileFilter->text();
    options.removeExtensions = ui.cbHideExtensions->isChecked();
    options.sortOn = ui.cbSort->isChecked();
    options.sortIndex = ui.cmbSorting->currentIndex();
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
    // A failed listing throws before anything on the window changes.
    const TBusyCursor busy;
    ShowSelection(FWorkingSet.SelectFiles(ReadSelectOptions(*ui)));
}

void TfrmNamorex::ShowSelection(const QString& editText) {
    const QStringList& names = FWorkingSet.originalNames();
    ui->memOrig->setPlainText(JoinTextLines(names, u"\n"));
    // Names that cannot stand on a line are left out: the caption says so.
    const QString leftOut = LeftOutNote(FWorkingSet.leftOut());
    SetPageCaption(*ui->tabOrig,
                   CountCaption(tr("Original files names"), names.size()) +
                       (leftOut.isEmpty() ? QString() : QStringLiteral(", ") + leftOut));
    ui->edOrigDirectory->setText(FWorkingSet.pattern());
    ui->memEdit->setPlainText(editText);
    RememberEditListAsLeft();
}

void TfrmNamorex::btnRevertClick() {
    ui->memEdit->setPlainText(FWorkingSet.Revert(ui->cbHideExtensions->isChecked()));
    RememberEditListAsLeft();
}

void TfrmNamorex::btnRenameClick() {
    TRenameSummary summary;
    {
        const TBusyCursor busy;
        const TBusyWindow running(*this);
        TProgressDialog progress(this, tr("Renaming files..."));
        summary = FWorkingSet.Rename(ListText(*ui->memEdit), RenameOptions(progress));
    }
    AfterRename();
    // Lines a cancelled rename never reached are edits still to be used.
    if (summary.kind != TRenameSummary::Cancelled)
        RememberEditListAsLeft();
    if (summary.kind == TRenameSummary::Problems ||
        (summary.kind == TRenameSummary::Cancelled && !summary.problems.isEmpty()))
        FDialogs->ShowErrorDialog(summary.message);
    else
        FDialogs->ShowInformation(summary.message);
}
