// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

// The folder a drop from a file manager names: the first local item that
// exists, itself when it is a folder, else the folder that holds it.
std::optional<QString> DroppedFolder(const QMimeData& data);

// A folder dropped anywhere on the window (lists and boxes included) is handed
// to the window; drops of plain text into a box or list stay theirs.
class TFolderDrop : public QObject {
    Q_OBJECT

public:
    TFolderDrop(QWidget& window, std::function<void(const QString&)> dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& FWindow;
    std::function<void(const QString&)> FDropped;
};
