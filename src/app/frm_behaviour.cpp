// Window behaviour and small commands: view options, page captions, caret
// labels, keyboard, sort option enabling, the folder chooser.
#include "app/tfrmnamorex.h"

#include <QKeyEvent>

void TfrmNamorex::btnPickDirClick() {
    // Comes next: the folder chooser fills the directory box.
}

bool TfrmNamorex::edDirKeyDown(QKeyEvent* /*event*/) {
    // Comes next: Enter lists the directory.
    return false;
}

void TfrmNamorex::cbSortClick() {
    // Comes next: enable the sort key, reverse and case options with Sort by.
}

void TfrmNamorex::cmbSortingChange() {
    // Comes next: case-sensitive sorting only for name and extension.
}

void TfrmNamorex::miRenameClick() {
    ui->btnRename->click();
}

void TfrmNamorex::miRevertClick() {
    ui->btnRevert->click();
}

void TfrmNamorex::memEditChange() {
    // Comes next: the edit page's caption with the line count; bring it to the front.
}

bool TfrmNamorex::memEditKeyDown(QKeyEvent* /*event*/) {
    // Comes next: Ctrl+A selects all, Ctrl+Enter renames.
    return false;
}

void TfrmNamorex::memEditSelectionChange() {
    // Comes next: line, column and selection size labels.
}

void TfrmNamorex::memLoadedChange() {
    // Comes next: the import page's caption with the line count.
}

bool TfrmNamorex::memLoadedKeyDown(QKeyEvent* /*event*/) {
    // Comes next: Ctrl+A selects all, Ctrl+Enter applies the import list.
    return false;
}

void TfrmNamorex::edReplaceWithClick() {
    // Comes next: clicking into the box selects "Replace with".
}

void TfrmNamorex::miOrigTabClick() {
    // Comes next: the original list on its own page or beside the edit list.
}

void TfrmNamorex::miActionsVisibleClick() {
    // Comes next: toggles the actions area through btnHideActionsClick.
}

void TfrmNamorex::btnHideActionsClick(QObject* /*sender*/) {
    // Comes next: show or collapse the actions area and rebind btnHideActions.
}

bool TfrmNamorex::DefaultButtonKey(QKeyEvent* /*event*/) {
    // Comes next: Enter in a single-line control renames while the edit page shows.
    return false;
}
