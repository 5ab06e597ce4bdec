// SPDX-License-Identifier: GPL-3.0-or-later
// Start and end of the window: shown, activated, closing, destroyed, Exit.
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include "app/window/formmap.h"
#include "app/window/windowplace.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace {

// False when a window with this geometry would lie entirely off every screen
// (a screen since unplugged, a file edited by hand).
bool OnSomeScreen(const TWindowSettings& stored) {
    const QRect frame(stored.x, stored.y, stored.width, stored.height);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return true; // nothing to measure against
    for (const QScreen* screen : screens) {
        if (screen->geometry().intersects(frame))
            return true;
    }
    return false;
}

// The screen that holds most of the rectangle, else the primary one.
QScreen* ScreenOf(const QRect& rectangle) {
    QScreen* best = QGuiApplication::primaryScreen();
    qint64 most = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(rectangle);
        const qint64 area = qint64(common.width()) * common.height();
        if (!common.isEmpty() && area > most) {
            most = area;
            best = screen;
        }
    }
    return best;
}

} // namespace

void TfrmNamorex::KeepOnScreen() {
    if (isMaximized() || isFullScreen())
        return;
    const QRect client = geometry();
    const QScreen* screen = ScreenOf(frameGeometry());
    if (!screen)
        return;
    // The frame is known once the window manager has framed the window;
    // before, it counts as none.
    const QRect frame = frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect fitted = FitInside(client, margins, screen->availableGeometry());
    if (fitted != client)
        setGeometry(fitted);
}

void TfrmNamorex::SetCommandLine(const QStringList& arguments) {
    FArguments = arguments;
}

void TfrmNamorex::FormShow() {
    FSettings.OpenSettings();

    const QString directory = FArguments.value(0);
    const QString filter = FArguments.value(1);
    if (!directory.isEmpty())
        ui->edDir->setText(directory);
    if (!filter.isEmpty())
        ui->edFileFilter->setText(filter);
    move(0, 0);
    // The control values are restored only at activation: this first listing
    // uses the designed sort and filter options. Its error is shown here and
    // the start goes on, so the stored geometry and page still apply.
    if (!directory.isEmpty())
        Guarded([this] { btnSelectClick(); });

    const TWindowSettings& stored = FSettings.window;
    // A page the form does not have (a file edited by hand) shows the first.
    const std::optional<TEditAction> storedAction = ActionOfStoredNumber(stored.tabIndex);
    if (!storedAction || !ShowAction(*ui, *storedAction))
        ShowAction(*ui, TEditAction::Replace);

    if (stored.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        // The stored place is the client area's (FormClose): restored as the
        // same, it does not move by the title bar's height from run to run.
        const TWindowSettings geometry = OnSomeScreen(stored) ? stored : TWindowSettings{};
        setGeometry(geometry.x, geometry.y, geometry.width, geometry.height);
        KeepOnScreen();
    }

    ui->pcMain->setCurrentWidget(ui->tabEdit);
}

void TfrmNamorex::FormActivate() {
    FSettings.LoadControlStates(*this);
    // After a command-line start the boxes show what is listed, not the last
    // run's values.
    const QString directory = FArguments.value(0);
    if (!directory.isEmpty()) {
        ui->edDir->setText(directory);
        const QString filter = FArguments.value(1);
        ui->edFileFilter->setText(filter.isEmpty() ? QStringLiteral("*") : filter);
    }
    cmbSortingChange();
    if (!ui->miOrigTab->isChecked())
        miOrigTabClick();
    UpdateNumberingExample();
    if (!ui->miActionsVisible->isChecked())
        btnHideActionsClick(nullptr);
}

void TfrmNamorex::FormClose(QCloseEvent* /*event*/) {
    // Maximised, the maximised size and place are what gets saved. The place
    // is the client area's, as FormShow restores it: the frame's would differ
    // by the title bar under a window manager.
    TWindowSettings& state = FSettings.window;
    state.tabIndex = StoredActionNumber(CurrentAction(*ui));
    state.maximized = isMaximized();
    state.width = width();
    state.height = height();
    state.x = geometry().x();
    state.y = geometry().y();
    FSettings.SaveSettings(*this);
}

void TfrmNamorex::FormDestroy() {
    // The working set frees the current names with the window; nothing else to free.
}

void TfrmNamorex::miExitClick() {
    if (!EditsMayBeDiscarded())
        return;
    FDiscardAsked = true;
    close();
}
