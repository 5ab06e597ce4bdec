// SPDX-License-Identifier: GPL-3.0-or-later
// The import page: names from a text file, the clipboard or the first file of
// each listed directory, copied into the edit list.
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include "app/widgets/listtext.h"
#include "app/widgets/longwork.h"
#include "import/importfile.h"
#include "listing/filehandling.h"

void TfrmNamorex::btnLoadFromFileClick() {
    const std::optional<QString> path = FDialogs->ChooseOpenFile();
    if (!path)
        return;
    // Read before touching the list: a file that cannot be read leaves it as it was.
    TLongWork work(*this, QString());
    const QString text = work.Run([&path] { return LoadNamesFile(*path); });
    ui->memLoaded->setPlainText(text);
}

void TfrmNamorex::btnPasteFromClipboardClick() {
    ui->memLoaded->setPlainText(FDialogs->ClipboardText());
}

void TfrmNamorex::btnGetFilesFromDirsClick() {
    if (!FWorkingSet.hasSelection())
        return;
    // One line per current name, so the import list lines up with the edit list.
    TLongWork work(*this, QString());
    const QString text =
        work.Run([directory = FWorkingSet.directory(), names = FWorkingSet.currentNames()] {
            return FirstFilesOfDirectories(directory, names);
        });
    ui->memLoaded->setPlainText(text);
}

void TfrmNamorex::btnApplyLoadedClick() {
    const QString text = ListText(*ui->memLoaded);
    if (text.isEmpty()) {
        FDialogs->ShowInformation(tr("Nothing entered"));
        return;
    }
    if (!EditsMayBeDiscarded())
        return;
    // The undo state stays as it is; Rename checks the line counts.
    ui->memEdit->setPlainText(text);
}
