// SPDX-License-Identifier: GPL-3.0-or-later
// Window behaviour and small commands: view options, page captions, caret
// labels, keyboard, sort option enabling, the folder chooser.
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include "app/homepath.h"
#include "app/widgets/namelist.h"
#include "app/widgets/scrollsync.h"
#include "app/window/desktoplook.h"
#include "app/window/formmap.h"
#include "app/window/messagetext.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The caption of a page while it is out of the tabs.
constexpr const char* kPageCaption = "namorexPageCaption";

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The modifiers that were held, the keypad flag aside.
Qt::KeyboardModifiers HeldModifiers(const QKeyEvent& event) {
    return event.modifiers() & ~Qt::KeypadModifier;
}

// Ctrl+A and Ctrl+Enter, Ctrl alone, as the two lists take them; Shift+Enter,
// which the box would turn into a soft break inside the line.
enum class TListKey { None, SelectAll, CtrlEnter, ShiftEnter };
TListKey ListKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = HeldModifiers(event);
    if (held == Qt::ShiftModifier && IsEnter(event))
        return TListKey::ShiftEnter;
    if (held != Qt::ControlModifier)
        return TListKey::None;
    if (event.key() == Qt::Key_A)
        return TListKey::SelectAll;
    if (IsEnter(event))
        return TListKey::CtrlEnter;
    return TListKey::None;
}

// Shift+Enter starts a new line as Enter does: a soft break would show as a
// line of its own but stay one line for the count.
void TypeEnter(TNameList& list, const QKeyEvent& event) {
    QKeyEvent enter(QEvent::KeyPress, event.key(), event.modifiers() & ~Qt::ShiftModifier,
                    QStringLiteral("\r"));
    QCoreApplication::sendEvent(&list, &enter);
}

// The keys both editable lists share: Ctrl+A selects all, Ctrl+Enter presses
// the list's own button, Shift+Enter starts a line. True when the key was used.
bool SharedListKey(TNameList& list, QAbstractButton& ctrlEnter, const QKeyEvent& event) {
    switch (ListKey(event)) {
    case TListKey::SelectAll:
        list.selectAll();
        return true;
    case TListKey::CtrlEnter:
        ctrlEnter.click();
        return true;
    case TListKey::ShiftEnter:
        TypeEnter(list, event);
        return true;
    case TListKey::None:
        break;
    }
    return false;
}

// Edit boxes, number fields and combo boxes pass Enter on to the window.
bool IsSingleLineControl(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

} // namespace

void TfrmNamorex::btnPickDirClick() {
    // The typed directory, else the home directory.
    const QString typed = ExpandHome(ui->edDir->text());
    const QString start = !typed.isEmpty() && QFileInfo(typed).isDir() ? typed : QDir::homePath();
    const std::optional<QString> chosen =
        FDialogs->ChooseDirectory(tr("Select target directory"), start);
    // The chosen folder is listed at once, as a dropped one is; kept edits
    // leave the box and the lists as they were.
    if (!chosen || !EditsMayBeDiscarded())
        return;
    ui->edDir->setText(*chosen);
    ListDirectory();
}

bool TfrmNamorex::edDirKeyDown(QKeyEvent* event) {
    if (!IsEnter(*event))
        return false;
    // A listing error is shown here, so the key is used up either way and never
    // reaches the default button.
    Guarded([this] { btnSelectClick(); });
    return true;
}

bool TfrmNamorex::edFileFilterKeyDown(QKeyEvent* event) {
    // The filter belongs to the listing: Enter lists, as in the directory box.
    return edDirKeyDown(event);
}

void TfrmNamorex::cbSortClick() {
    const bool sorted = ui->cbSort->isChecked();
    ui->cmbSorting->setEnabled(sorted);
    ui->cbReverseSort->setEnabled(sorted);
    ui->cbSortCase->setEnabled(sorted && SortKeyComparesText(SelectedSortKey(*ui->cmbSorting)));
}

void TfrmNamorex::cmbSortingChange() {
    ui->cbSortCase->setEnabled(SortKeyComparesText(SelectedSortKey(*ui->cmbSorting)));
}

void TfrmNamorex::miRenameClick() {
    ui->btnRename->click();
}

void TfrmNamorex::miRevertClick() {
    ui->btnRevert->click();
}

void TfrmNamorex::memEditChange() {
    ui->pcMain->setTabText(ui->pcMain->indexOf(ui->tabEdit),
                           CountCaption(tr("Edit file names"), ui->memEdit->lineCount()));
    ui->pcMain->setCurrentWidget(ui->tabEdit);
}

bool TfrmNamorex::memEditKeyDown(QKeyEvent* event) {
    return SharedListKey(*ui->memEdit, *ui->btnRename, *event);
}

void TfrmNamorex::memEditSelectionChange() {
    const TNameList& list = *ui->memEdit;
    ui->laLineNo->setText(QString::number(list.caretLine() + 1));
    ui->laColumnNo->setText(QString::number(list.caretColumn() + 1));
    ui->laSelectionSize->setText(QString::number(list.selectionLength()));
}

void TfrmNamorex::memLoadedChange() {
    ui->pcMain->setTabText(ui->pcMain->indexOf(ui->tabLoaded),
                           CountCaption(tr("Import file names"), ui->memLoaded->lineCount()));
}

bool TfrmNamorex::memLoadedKeyDown(QKeyEvent* event) {
    return SharedListKey(*ui->memLoaded, *ui->btnApplyLoaded, *event);
}

void TfrmNamorex::edReplaceWithClick() {
    ui->rbReplaceWith->setChecked(true);
}

void TfrmNamorex::miOrigTabClick() {
    const bool separate = ui->miOrigTab->isChecked();
    if (!separate) {
        if (ui->pcMain->currentWidget() == ui->tabOrig)
            ui->pcMain->setCurrentWidget(ui->tabEdit);
        // Revert sits immediately left of Rename, the list beside the edit list.
        ui->layPaOrig->addWidget(ui->memOrig);
        ui->layRenameButtons->insertWidget(ui->layRenameButtons->indexOf(ui->btnRename),
                                           ui->btnRevert);
        ui->paOrig->show();
        // Settle the layout first: with Revert in it the bar may widen the window,
        // beyond the least size the window was given for the separate pages.
        layout()->invalidate();
        setMinimumSize(minimumSize().expandedTo(layout()->totalMinimumSize()));
        if (width() < minimumWidth())
            resize(minimumWidth(), height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int width = ui->tabEdit->width() / 2;
        const int room = ui->splitOrig->width() - ui->splitOrig->handleWidth();
        ui->splitOrig->setSizes({room - width, width});
        // Keyboard order follows the reading order: both lists, then the bar.
        setTabOrder(ui->memEdit, ui->memOrig);
        setTabOrder(ui->memOrig, ui->btnRevert);
        setTabOrder(ui->btnRevert, ui->btnRename);
    } else {
        ui->paOrig->hide();
        ui->layTabOrig->insertWidget(0, ui->memOrig);
        ui->layOrigButtons->addWidget(ui->btnRevert); // at the right end of its bar
        setTabOrder(ui->btnRename, ui->memOrig);
        setTabOrder(ui->memOrig, ui->edOrigDirectory);
        setTabOrder(ui->edOrigDirectory, ui->btnRevert);
    }
    // A moved widget is shown with its new parent only later unless told now.
    ui->memOrig->show();
    ui->btnRevert->show();
    ui->splitOrig->handle(1)->setVisible(!separate);
    // Side by side the original page leaves the tabs altogether: a hidden tab
    // would still be reported to screen readers as a page tab.
    const int origIndex = ui->pcMain->indexOf(ui->tabOrig);
    if (!separate && origIndex >= 0) {
        ui->tabOrig->setProperty(kPageCaption, ui->pcMain->tabText(origIndex));
        ui->pcMain->removeTab(origIndex);
    } else if (separate && origIndex < 0) {
        QWidget* showing = ui->pcMain->currentWidget();
        ui->pcMain->insertTab(ui->pcMain->indexOf(ui->tabEdit) + 1, ui->tabOrig,
                              ui->tabOrig->property(kPageCaption).toString());
        ui->pcMain->setCurrentWidget(showing);
    }
    if (!separate)
        FScrollSync->Align(); // line i beside line i from the start
}

void TfrmNamorex::SetPageCaption(QWidget& page, const QString& caption) {
    page.setProperty(kPageCaption, caption);
    const int index = ui->pcMain->indexOf(&page);
    if (index >= 0)
        ui->pcMain->setTabText(index, caption);
}

void TfrmNamorex::miActionsVisibleClick() {
    btnHideActionsClick(nullptr);
}

void TfrmNamorex::btnHideActionsClick(QObject* sender) {
    if (sender)
        ui->miActionsVisible->setChecked(!ui->miActionsVisible->isChecked());
    const bool shown = ui->miActionsVisible->isChecked();
    ui->paActionsContainer->setVisible(shown);
    // One action at a time: a second one would give the button a menu.
    QAction* bound = shown ? ui->acHideActions : ui->acShowActions;
    for (QAction* other : ui->btnHideActions->actions())
        if (other != bound)
            ui->btnHideActions->removeAction(other);
    ui->btnHideActions->setDefaultAction(bound);
    ui->paActions->setFixedHeight(FLook->ActionsAreaHeight(shown));
}

bool TfrmNamorex::DefaultButtonKey(QKeyEvent* event) {
    if (!IsEnter(*event) || HeldModifiers(*event) != Qt::NoModifier)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (!IsSingleLineControl(focus))
        return false;
    // A box of an action page is filled in for that action: Enter performs it.
    if (ui->pcActions->isAncestorOf(focus)) {
        if (!ui->btnAction->isVisible() || !ui->btnAction->isEnabled())
            return false;
        ui->btnAction->click();
        return true;
    }
    // The default button takes Enter only while it can take focus.
    if (!ui->btnRename->isVisible() || !ui->btnRename->isEnabled())
        return false;
    ui->btnRename->click();
    return true;
}
