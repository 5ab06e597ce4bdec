// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/folderdrop.h"

#include "app/widgets/windowevents.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

// Turns file drags over one window into a single folder path for a callback. The filter resolves
// the same mime data on enter, move and drop, but calls back on the drop alone. Drags that name no
// existing local item pass on untouched to whichever widget they were meant for.
std::optional<QString> DroppedFolder(const QMimeData& data) {
    if (!data.hasUrls())
        return std::nullopt;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo item(url.toLocalFile());
        if (item.isDir())
            return QDir::toNativeSeparators(item.absoluteFilePath());
        // A file stands for its folder, so /a/b.txt gives /a; a path that no longer exists falls
        // through to the next URL.
        if (item.exists())
            return QDir::toNativeSeparators(item.absolutePath());
    }
    return std::nullopt;
}

TFolderDrop::TFolderDrop(QWidget& window, std::function<void(const QString&)> dropped)
    : QObject(&window), FWindow(window), FDropped(std::move(dropped)) {
    window.setAcceptDrops(true);
    // Boxes and lists take drops themselves: the window hears them first.
    TWindowEvents::Of(window).Add(*this);
}

bool TFolderDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &FWindow)
        return false;
    // Qt derives the enter and move events from QDropEvent, so one cast serves all three types.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<QString> folder = DroppedFolder(*drop->mimeData());
    if (!folder)
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        FDropped(*folder);
    return true;
}
