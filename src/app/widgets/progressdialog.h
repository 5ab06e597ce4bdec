// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a long work: a window-modal dialog with Cancel, shown
// `showAfterMs` after it is made (TLongWork makes it once the work has run
// long enough, and shows it at once), with the label and "done of total files"
// below it.
class TProgressDialog {
public:
    TProgressDialog(QWidget* parent, const QString& label, int showAfterMs);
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
