// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// Progress of a long rename or undo: a dialog with Cancel that shows up only
// when the work runs longer than `showAfterMs`, and keeps the window painted
// while it runs. The window is blocked meanwhile, so the work cannot be
// started a second time.
class TProgressDialog {
public:
    TProgressDialog(QWidget* parent, const QString& label, int showAfterMs = 500);
    ~TProgressDialog();
    TProgressDialog(const TProgressDialog&) = delete;
    TProgressDialog& operator=(const TProgressDialog&) = delete;

    // Files done of the total; false once Cancel was pressed.
    bool Report(qsizetype done, qsizetype total);
    QProgressDialog& dialog() const { return *FDialog; }

private:
    std::unique_ptr<QProgressDialog> FDialog;
    QElapsedTimer FSinceUpdate;
};
