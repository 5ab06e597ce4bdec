// Edit actions on the edit list, their undo, and numbering with its example.
#include "app/tfrmnamorex.h"

void TfrmNamorex::btnActionClick() {
    // Comes next: the action of the active page rewrites the edit list.
}

void TfrmNamorex::btnUndoClick() {
    // Comes next: the edit list's text from before the last action.
}

void TfrmNamorex::SetUndoAvailable(bool available) {
    FUndoAvailable = available;
    ui->btnUndo->setEnabled(available);
}

QString TfrmNamorex::NumberLine(const QString& line, int /*index*/) const {
    // Comes next: the running number, padded, with its separator, at the position.
    return line;
}

void TfrmNamorex::UpdateNumberingExample() {
    // Comes next: edNumberingExample from the first line of the edit list.
}

void TfrmNamorex::rgNumberingPositionClick() {
    // Comes next: refresh the numbering example.
}

void TfrmNamorex::cmbNumberingAppendChange() {
    // Comes next: refresh the numbering example.
}

void TfrmNamorex::cbNumberingSpaceClick() {
    // Comes next: refresh the numbering example.
}

void TfrmNamorex::edNumberingInsertPosClick() {
    // Comes next: select "Insert at character", refresh the numbering example.
}
