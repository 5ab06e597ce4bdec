// Start and end of the window: shown, activated, closing, destroyed, Exit.
#include "app/tfrmnamorex.h"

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

} // namespace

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
    const bool pageExists = stored.tabIndex >= 0 && stored.tabIndex < ui->pcActions->count();
    ui->pcActions->setCurrentIndex(pageExists ? stored.tabIndex : 0);

    if (stored.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        const TWindowSettings geometry = OnSomeScreen(stored) ? stored : TWindowSettings{};
        resize(geometry.width, geometry.height);
        move(geometry.x, geometry.y);
    }

    ui->pcMain->setCurrentWidget(ui->tabEdit);
}

void TfrmNamorex::FormActivate() {
    // Overwrites the directory and filter boxes too: after a command-line start
    // they show the last run's values while the lists show the listing.
    FSettings.LoadControlStates(*this);
    cmbSortingChange();
    if (!ui->miOrigTab->isChecked())
        miOrigTabClick();
    UpdateNumberingExample();
    if (!ui->miActionsVisible->isChecked())
        btnHideActionsClick(nullptr);
}

void TfrmNamorex::FormClose(QCloseEvent* /*event*/) {
    // Maximised, the maximised size and place are what gets saved.
    TWindowSettings& state = FSettings.window;
    state.tabIndex = ui->pcActions->currentIndex();
    state.maximized = isMaximized();
    state.width = width();
    state.height = height();
    state.x = x();
    state.y = y();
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
