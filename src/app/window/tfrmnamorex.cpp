// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include "app/widgets/namelist.h"
#include "app/window/desktoplook.h"
#include "app/window/formmap.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>
#include <iterator>
#include <utility>

// The resources live in a static library: register them before the form is built.
static void InitResources() {
    Q_INIT_RESOURCE(namorex);
}

TfrmNamorex::TfrmNamorex(TDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), ui((InitResources(), std::make_unique<Ui::TfrmNamorex>())),
      FOwnDialogs(dialogs ? nullptr : std::make_unique<TQtDialogs>(this)),
      FDialogs(dialogs ? dialogs : FOwnDialogs.get()) {
    ui->setupUi(this);
    // The lists end their lines with LF alone: texts made so go in as they are.
    FWorkingSet.SetLineBreak(QStringLiteral("\n"));
    SetUpControls();
    ConnectHandlers();
    SetUpKeyboard();
    RememberEditListAsLeft();
    SetUpRenamePlan();
    SetUpDesktop();
    // The designed client area is 597 x 556 below the menu bar (at larger
    // fonts the window's minimum is more).
    resize(DesignedWindowSize(*ui->menuMain));
}

TfrmNamorex::~TfrmNamorex() {
    Guarded([this] { FormDestroy(); });
}

void TfrmNamorex::SetUpControls() {
    // The radio group: the id of each button is its position.
    FNumberingPosition = new QButtonGroup(this);
    FNumberingPosition->setObjectName(QStringLiteral("bgNumberingPosition"));
    SetUpNumberingPositions(*FNumberingPosition, *ui);

    ui->btnHideActions->setDefaultAction(ui->acHideActions);

    // Each item knows its sort key, and is stored by its English key.
    SetUpSortItems(*ui->cmbSorting);
    // Typed text is used as typed: no completion from the items.
    ui->cmbNumberingAppend->setCompleter(nullptr);

    for (QObject* watched :
         {static_cast<QObject*>(ui->edDir), static_cast<QObject*>(ui->edFileFilter),
          static_cast<QObject*>(ui->memEdit), static_cast<QObject*>(ui->memLoaded),
          static_cast<QObject*>(ui->edReplaceWith)})
        watched->installEventFilter(this);
}

void TfrmNamorex::ConnectHandlers() {
    // Handlers that must also run on programmatic changes (restored settings)
    // hang on toggled / valueChanged / textChanged; those that must not hang on
    // activated / triggered / textEdited.
    connect(ui->btnSelect, &QAbstractButton::clicked, this, Handler(&TfrmNamorex::btnSelectClick));
    connect(ui->btnPickDir, &QAbstractButton::clicked, this,
            Handler(&TfrmNamorex::btnPickDirClick));
    connect(ui->cbSort, &QAbstractButton::toggled, this, Handler(&TfrmNamorex::cbSortClick));
    connect(ui->cmbSorting, &QComboBox::activated, this, Handler(&TfrmNamorex::cmbSortingChange));

    connect(ui->btnRename, &QAbstractButton::clicked, this, Handler(&TfrmNamorex::btnRenameClick));
    connect(ui->miRename, &QAction::triggered, this, Handler(&TfrmNamorex::miRenameClick));
    connect(ui->btnRevert, &QAbstractButton::clicked, this, Handler(&TfrmNamorex::btnRevertClick));
    connect(ui->miRevert, &QAction::triggered, this, Handler(&TfrmNamorex::miRevertClick));

    connect(ui->memEdit, &TNameList::textChanged, this, Handler(&TfrmNamorex::memEditChange));
    connect(ui->memEdit, &TNameList::caretMoved, this,
            Handler(&TfrmNamorex::memEditSelectionChange));
    connect(ui->memLoaded, &TNameList::textChanged, this, Handler(&TfrmNamorex::memLoadedChange));

    connect(ui->btnLoadFromFile, &QAbstractButton::clicked, this,
            Handler(&TfrmNamorex::btnLoadFromFileClick));
    connect(ui->btnPasteFromClipboard, &QAbstractButton::clicked, this,
            Handler(&TfrmNamorex::btnPasteFromClipboardClick));
    connect(ui->btnGetFilesFromDirs, &QAbstractButton::clicked, this,
            Handler(&TfrmNamorex::btnGetFilesFromDirsClick));
    connect(ui->btnApplyLoaded, &QAbstractButton::clicked, this,
            Handler(&TfrmNamorex::btnApplyLoadedClick));

    connect(ui->btnAction, &QAbstractButton::clicked, this, Handler(&TfrmNamorex::btnActionClick));
    connect(ui->btnUndo, &QAbstractButton::clicked, this, Handler(&TfrmNamorex::btnUndoClick));

    connect(FNumberingPosition, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            Guarded([this] { rgNumberingPositionClick(); });
    });
    // Any text in the box is the separator: typed, chosen or completed.
    connect(ui->cmbNumberingAppend, &QComboBox::editTextChanged, this,
            Handler(&TfrmNamorex::cmbNumberingAppendChange));
    connect(ui->seNumberingStart, &QSpinBox::valueChanged, this,
            Handler(&TfrmNamorex::cmbNumberingAppendChange));
    connect(ui->sePadZeroes, &QSpinBox::valueChanged, this,
            Handler(&TfrmNamorex::cmbNumberingAppendChange));
    connect(ui->cbNumberingSpace, &QAbstractButton::toggled, this,
            Handler(&TfrmNamorex::cbNumberingSpaceClick));
    connect(ui->seNumberingInsertPos, &QSpinBox::valueChanged, this,
            Handler(&TfrmNamorex::edNumberingInsertPosClick));

    connect(ui->miOrigTab, &QAction::triggered, this, Handler(&TfrmNamorex::miOrigTabClick));
    connect(ui->miActionsVisible, &QAction::triggered, this,
            Handler(&TfrmNamorex::miActionsVisibleClick));
    connect(ui->acHideActions, &QAction::triggered, this,
            [this] { Guarded([this] { btnHideActionsClick(ui->acHideActions); }); });
    connect(ui->acShowActions, &QAction::triggered, this,
            [this] { Guarded([this] { btnHideActionsClick(ui->acShowActions); }); });
    connect(ui->miExit, &QAction::triggered, this, Handler(&TfrmNamorex::miExitClick));
    ConnectTemplateHandlers();
}

bool TfrmNamorex::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (Guarded([&] { return ActionPagesKey(key); }))
            return true;
        if (watched == ui->edDir)
            return Guarded([&] { return edDirKeyDown(key); });
        if (watched == ui->edFileFilter)
            return Guarded([&] { return edFileFilterKeyDown(key); });
        if (watched == ui->memEdit)
            return Guarded([&] { return memEditKeyDown(key); });
        if (watched == ui->memLoaded)
            return Guarded([&] { return memLoadedKeyDown(key); });
    } else if (event->type() == QEvent::MouseButtonPress && watched == ui->edReplaceWith) {
        Guarded([this] { edReplaceWithClick(); }); // the box still takes the click
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmNamorex::event(QEvent* event) {
    // By its first activation the window manager has framed the window: the
    // title bar may now be found above the screen's top.
    if (event->type() == QEvent::WindowActivate && !FPlacedInFrame && FShownOnce) {
        FPlacedInFrame = true;
        Guarded([this] { KeepOnScreen(); });
    }
    return QMainWindow::event(event);
}

void TfrmNamorex::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (FShownOnce || event->spontaneous())
        return;
    // Shown, then activated: both once, in this order, before the first paint.
    FShownOnce = true;
    Guarded([this] { FormShow(); });
    Guarded([this] { FormActivate(); });
    QTimer::singleShot(0, this, Handler(&TfrmNamorex::OfferUndoOfUnfinishedRename));
}

void TfrmNamorex::closeEvent(QCloseEvent* event) {
    // The title bar's close button asks as File > Exit does.
    const bool asked = std::exchange(FDiscardAsked, false);
    if (!asked && !Guarded([&] { return EditsMayBeDiscarded(); })) {
        event->ignore();
        return;
    }
    event->accept(); // FormClose may still refuse
    Guarded([&] { FormClose(event); });
}

void TfrmNamorex::keyPressEvent(QKeyEvent* event) {
    if (Guarded([&] { return DefaultButtonKey(event); }))
        return;
    QMainWindow::keyPressEvent(event);
}
