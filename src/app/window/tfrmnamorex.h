// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/widgets/dialogs.h"
#include "app/widgets/longwork.h"
#include "app/window/errorguard.h"
#include "app/window/libsettings.h"
#include "renaming/workingset.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>

class QButtonGroup;
class TEditMarks;
class QCloseEvent;
class TAltKeys;
class TDesktopLook;
class TScrollSync;
class QKeyEvent;
class QShowEvent;
class TWindowFixture;
namespace Ui {
class TfrmNamorex;
}

// The program's one window. Its event handlers are named after the control and
// the event and live in one file per subsystem:
//   frm_startup.cpp    show, activate, close, destroy, Exit
//   frm_mainjob.cpp    Select files, Revert, Rename
//   frm_behaviour.cpp  view options, captions, keyboard, small commands
//   frm_editactions.cpp  Perform action, Undo, numbering
//   frm_template.cpp   the Template action and its example
//   frm_import.cpp     the import page
//   frm_renameplan.cpp the edit list's marks, swaps and shifts, undo of a rename
// tfrmnamorex.cpp builds the window and wires every event to its handler; each
// handler runs inside the error guard.
class TfrmNamorex : public QMainWindow {
    Q_OBJECT

public:
    // Without dialogs the window opens the real boxes and choosers on itself;
    // tests pass a recorder (which must outlive the window).
    explicit TfrmNamorex(TDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~TfrmNamorex() override;

    TDialogs& dialogs() const { return *FDialogs; }
    TWorkingSet& workingSet() { return FWorkingSet; }
    const QString& undoText() const { return FUndoText; }
    bool undoAvailable() const { return FUndoAvailable; }
    // The radio group rgNumberingPosition: each button's id is its TNumberingPosition.
    QButtonGroup& numberingPosition() const { return *FNumberingPosition; }
    // Fonts, colours and sizes from the desktop; Alt keys; the lists side by side.
    TDesktopLook& desktopLook() const { return *FLook; }
    TAltKeys& altKeys() const { return *FAltKeys; }

    // Runs code as a handler: an error ends it and shows the error box.
    template <class F> auto Guarded(F&& handler) -> decltype(handler()) {
        return ::Guarded(*FDialogs, std::forward<F>(handler));
    }

    // --- start and end (frm_startup.cpp)
    // The command-line arguments after the program name: a directory to list
    // at once and a file filter, both optional. Set before the window is shown.
    void SetCommandLine(const QStringList& arguments);

    // --- the main job (frm_mainjob.cpp)
    void btnSelectClick();
    void btnRevertClick();
    void btnRenameClick();

    // --- the edit list's marks (frm_renameplan.cpp)
    TEditMarks& editMarks() const { return *FEditMarks; }

    // --- window behaviour and small commands (frm_behaviour.cpp)
    void cmbSortingChange();
    void btnHideActionsClick(QObject* sender);

    // --- edit actions, undo and numbering (frm_editactions.cpp)
    void btnActionClick();
    void btnUndoClick();
    void SetUndoAvailable(bool available);
    QString NumberLine(const QString& line, int index) const;
    void UpdateNumberingExample();

    // --- edits not thrown away unasked (frm_discard.cpp)
    // The edit list as it stands now is what a listing, revert or rename left.
    void RememberEditListAsLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Lists the directory of the boxes without asking about edits (the
    // caller has asked). (frm_mainjob.cpp)
    void ListDirectory();
    // Swaps and shifts, undo of the last rename (frm_renameplan.cpp).
    void miSwapsAndShiftsClick();
    void miUndoRenameClick();
    // The Template action and its example (frm_template.cpp).
    void PerformTemplateAction();
    void UpdateTemplateExample();
    // The import page (frm_import.cpp).
    void btnLoadFromFileClick();
    void btnPasteFromClipboardClick();
    void btnGetFilesFromDirsClick();
    void btnApplyLoadedClick();

    // Tests reach the controls through their fixture; everything else through
    // the handlers.
    friend class TWindowFixture;

    // The window's controls, by their component names (the generated form,
    // included only by the files of this window).
    const std::unique_ptr<Ui::TfrmNamorex> ui;

    TScrollSync& scrollSync() const { return *FScrollSync; }

    // --- start and end (frm_startup.cpp)
    void FormShow();
    void FormActivate();
    void FormClose(QCloseEvent* event);
    void FormDestroy();
    void miExitClick();
    // Moves the window, and shrinks it where it must, so that it lies inside
    // the available area of its screen with its frame (when the window
    // manager has framed it).
    void KeepOnScreen();

    // --- window behaviour and small commands (frm_behaviour.cpp)
    void btnPickDirClick();
    bool edDirKeyDown(QKeyEvent* event); // key handlers: true when the key goes no further
    bool edFileFilterKeyDown(QKeyEvent* event);
    void cbSortClick();
    void miRenameClick();
    void miRevertClick();
    void memEditChange();
    bool memEditKeyDown(QKeyEvent* event);
    void memEditSelectionChange();
    void memLoadedChange();
    bool memLoadedKeyDown(QKeyEvent* event);
    void edReplaceWithClick();
    void miOrigTabClick();
    void miActionsVisibleClick();
    // The caption of a page of pcMain, kept while the page is out of the tabs.
    void SetPageCaption(QWidget& page, const QString& caption);
    // Enter that no control took (single-line boxes pass it on): true when used.
    bool DefaultButtonKey(QKeyEvent* event);

    // --- keyboard reach of the actions area (frm_keyboard.cpp)
    // Ctrl+Tab / Ctrl+Shift+Tab anywhere in the actions area: true when used.
    bool ActionPagesKey(QKeyEvent* event);

    // --- numbering (frm_editactions.cpp)
    void rgNumberingPositionClick();
    void cmbNumberingAppendChange();
    void cbNumberingSpaceClick();
    void edNumberingInsertPosClick();

    // --- edits not thrown away unasked (frm_discard.cpp)
    // True when the edit list holds what the last listing, revert or rename
    // left in it, or the user agrees to discard the edited names.
    bool EditsMayBeDiscarded();

    void SetUpControls();
    void ConnectHandlers();
    void ConnectTemplateHandlers();
    void SetUpKeyboard();
    void SetUpRenamePlan();
    void UpdateUndoRenameAvailable();
    // With marked lines in the edit list, asks whether to rename the others;
    // false when the user cancels. asPlan: rename as a plan this once.
    bool RenameDespiteMarks(bool& asPlan);
    void OfferUndoOfUnfinishedRename(); // frm_unfinishedrename.cpp
    TRenameOptions RenameOptions(TLongWorkTask& task) const;
    void AfterRename();
    // Shows a new listing: the original list, its caption and pattern, the edit list.
    void ShowSelection(const QString& editText);
    void SetUpDesktop(); // frm_desktop.cpp
    // A slot that runs the handler inside the guard.
    // While long work runs (TLongWork) the window keeps painting; a click that
    // still arrives (an Alt key's delayed click, a timer) is dropped rather
    // than started inside the running work.
    auto Handler(void (TfrmNamorex::*handler)()) {
        return [this, handler] {
            if (!TLongWork::IsRunning(*this))
                Guarded([&] { (this->*handler)(); });
        };
    }

    std::unique_ptr<TDialogs> FOwnDialogs;
    TDialogs* FDialogs;
    QButtonGroup* FNumberingPosition = nullptr;
    TDesktopLook* FLook = nullptr;
    TAltKeys* FAltKeys = nullptr;
    TScrollSync* FScrollSync = nullptr;
    bool FShownOnce = false;
    bool FPlacedInFrame = false; // kept on screen once the frame was known
    QStringList FArguments;      // the command line, for FormShow
    TLibSettings FSettings;      // open from FormShow to FormClose

    TWorkingSet FWorkingSet; // FDirectory, CurrentNames, ExtensionsShown
    QString FUndoText;       // the edit list's text before the last action
    bool FUndoAvailable = false;
    // The edit list as the last listing, revert or rename left it, kept as a
    // size and a hash rather than a second copy of a long list.
    qsizetype FLeftEditSize = 0;
    size_t FLeftEditHash = 0;
    bool FDiscardAsked = false;       // File > Exit asked before it closes the window
    TEditMarks* FEditMarks = nullptr; // owned by the window
};
