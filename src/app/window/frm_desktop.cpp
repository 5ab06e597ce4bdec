// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the desktop: the desktop's fonts and colours, Alt keys that act
// on their controls, the lists scrolling together side by side, folders
// dropped from a file manager, the version label.
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include "app/widgets/altkeys.h"
#include "app/widgets/folderdrop.h"
#include "app/widgets/scrollsync.h"
#include "app/window/desktoplook.h"

namespace {

// "1.4.0" is shown as "v1.4"; a patch release keeps its third number.
QString VersionLabel(const QString& version) {
    QString shown = version;
    if (shown.count(QLatin1Char('.')) == 2 && shown.endsWith(QLatin1String(".0")))
        shown.chop(2);
    return QStringLiteral("Namorex v") + shown;
}

} // namespace

void TfrmNamorex::SetUpDesktop() {
    ui->laVersionInfo->setText(VersionLabel(QStringLiteral(NAMOREX_VERSION)));

    FLook = new TDesktopLook(*ui, *this, DesignedWindowSize(*ui->menuMain));
    FLook->Apply();

    FAltKeys = new TAltKeys(*this, {ui->btnSelect, ui->btnRename, ui->btnAction});
    FScrollSync = new TScrollSync(*ui->memEdit, *ui->memOrig);

    // As Select files: the folder goes into the directory box and is listed.
    new TFolderDrop(*this, [this](const QString& folder) {
        if (TLongWork::IsRunning(*this))
            return;
        // Kept edits leave the box and the lists as they were.
        Guarded([&] {
            if (!EditsMayBeDiscarded())
                return;
            ui->edDir->setText(folder);
            ListDirectory();
        });
    });
}
