// SPDX-License-Identifier: GPL-3.0-or-later
// Edit actions on the edit list, their undo, and numbering with its example.
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include "app/widgets/listtext.h"
#include "app/widgets/numberfield.h"
#include "app/window/formmap.h"
#include "editing/editactions.h"
#include "editing/numbering.h"

#include <QButtonGroup>

// The options of the Numbering page as the controls stand now.
static TNumberingOptions ReadNumberingOptions(const Ui::TfrmNamorex& ui,
                                              const QButtonGroup& position) {
    TNumberingOptions options;
    options.startNumber = NumberFieldValue(*ui.seNumberingStart);
    options.padWidth = NumberFieldValue(*ui.sePadZeroes);
    options.separator = ui.cmbNumberingAppend->currentText(); // exactly as typed
    options.underscoreToSpace = ui.cbNumberingSpace->isChecked();
    options.position = SelectedNumberingPosition(position); // None numbers nothing
    options.insertPos = NumberFieldValue(*ui.seNumberingInsertPos);
    return options;
}

static TInsertPosition ReadInsertPosition(const Ui::TfrmNamorex& ui) {
    if (ui.rbInsertAtEnd->isChecked())
        return TInsertPosition::AtEnd;
    if (ui.rbInsertAtChar->isChecked())
        return TInsertPosition::AtChar;
    return TInsertPosition::AtStart;
}

static TDeleteMode ReadDeleteMode(const Ui::TfrmNamorex& ui) {
    if (ui.rbDeleteFromEnd->isChecked())
        return TDeleteMode::FromEnd;
    if (ui.rbDeleteFromChar->isChecked())
        return TDeleteMode::FromChar;
    return TDeleteMode::FromStart;
}

static TCapitalizeMode ReadCapitalizeMode(const Ui::TfrmNamorex& ui) {
    if (ui.rbCapitalizeLower->isChecked())
        return TCapitalizeMode::Lower;
    if (ui.rbCapitalizeLines->isChecked())
        return TCapitalizeMode::FirstOfLine;
    if (ui.rbCapitalizeWords->isChecked())
        return TCapitalizeMode::FirstOfWord;
    return TCapitalizeMode::Upper;
}

// The action of the active actions page and the options of that page.
static TEditActionOptions ReadEditActionOptions(const Ui::TfrmNamorex& ui,
                                                const QButtonGroup& position) {
    TEditActionOptions options;
    options.action = CurrentAction(ui);
    switch (options.action) {
    case TEditAction::Replace:
        options.replace.findText = ui.edReplaceTextToFind->text();
        options.replace.replaceWith = ui.edReplaceWith->text();
        options.replace.deleteText = ui.rbReplaceDelete->isChecked();
        options.replace.ignoreCase = ui.cbReplaceIgnoreCase->isChecked();
        options.replace.regularExpression = ui.cbReplaceRegex->isChecked();
        break;
    case TEditAction::Insert:
        options.insert.text = ui.edInsert->text();
        options.insert.position = ReadInsertPosition(ui);
        options.insert.atChar = NumberFieldValue(*ui.seInsertAtChar);
        break;
    case TEditAction::Delete:
        options.remove.count = NumberFieldValue(*ui.seDeleteCount);
        options.remove.mode = ReadDeleteMode(ui);
        options.remove.fromChar = NumberFieldValue(*ui.seDeleteFromChar);
        break;
    case TEditAction::Capitalize:
        options.capitalize = ReadCapitalizeMode(ui);
        break;
    case TEditAction::Numbering:
        options.numbering = ReadNumberingOptions(ui, position);
        break;
    case TEditAction::Template: // runs on its own: frm_template.cpp
        break;
    }
    return options;
}

void TfrmNamorex::btnActionClick() {
    if (CurrentAction(*ui) == TEditAction::Template) {
        PerformTemplateAction();
        return;
    }
    // The new text is made before the undo text is taken: an action refused
    // (an invalid regular expression) leaves the list and Undo as they were.
    const QString text = ListText(*ui->memEdit);
    QString result = PerformEditAction(text, ReadEditActionOptions(*ui, *FNumberingPosition));
    FUndoText = text;
    SetUndoAvailable(true);
    ui->memEdit->setPlainText(result);
}

void TfrmNamorex::btnUndoClick() {
    // The button is disabled then; a call from elsewhere must not wipe the list.
    if (!FUndoAvailable)
        return;
    ui->memEdit->setPlainText(FUndoText);
    SetUndoAvailable(false);
}

void TfrmNamorex::SetUndoAvailable(bool available) {
    FUndoAvailable = available;
    ui->btnUndo->setEnabled(available);
}

QString TfrmNamorex::NumberLine(const QString& line, int index) const {
    return ::NumberLine(line, index, ReadNumberingOptions(*ui, *FNumberingPosition));
}

void TfrmNamorex::UpdateNumberingExample() {
    ui->edNumberingExample->setText(NumberingExample(
        FirstListLine(*ui->memEdit), ReadNumberingOptions(*ui, *FNumberingPosition)));
}

void TfrmNamorex::rgNumberingPositionClick() {
    UpdateNumberingExample();
}

void TfrmNamorex::cmbNumberingAppendChange() {
    UpdateNumberingExample();
}

void TfrmNamorex::cbNumberingSpaceClick() {
    UpdateNumberingExample();
}

void TfrmNamorex::edNumberingInsertPosClick() {
    // Selecting the item fires rgNumberingPositionClick when it changes; the
    // example is refreshed here in any case, for the new position.
    NumberingButton(numberingPosition(), TNumberingPosition::AtChar)->setChecked(true);
    UpdateNumberingExample();
}
