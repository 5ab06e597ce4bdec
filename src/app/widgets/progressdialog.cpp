// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/progressdialog.h"

#include "app/widgets/dialogs.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

// The dialog counts in int; a run of more files is shown in proportion.
int Scaled(qsizetype value, qsizetype total) {
    return total <= 1000000 ? int(value) : int(value * 1000000 / total);
}

// Updates at this rate are smooth and cost nothing next to the renames.
constexpr int kUpdateMs = 40;

} // namespace

TProgressDialog::TProgressDialog(QWidget* parent, const QString& label, int showAfterMs)
    : FDialog(std::make_unique<QProgressDialog>(
          label, QCoreApplication::translate("TProgressDialog", "Cancel"), 0, 1, parent)) {
    FDialog->setWindowTitle(ApplicationTitle());
    FDialog->setWindowModality(Qt::WindowModal);
    FDialog->setMinimumDuration(showAfterMs);
    FDialog->setAutoClose(false);
    FDialog->setAutoReset(false);
    FDialog->setValue(0);
}

TProgressDialog::~TProgressDialog() = default;

bool TProgressDialog::Report(qsizetype done, qsizetype total) {
    if (done < total && FSinceUpdate.isValid() && FSinceUpdate.elapsed() < kUpdateMs)
        return !FDialog->wasCanceled();
    FSinceUpdate.restart();
    FDialog->setMaximum(Scaled(total, total));
    FDialog->setLabelText(
        FDialog->labelText().section(u'\n', 0, 0) + u'\n' +
        QCoreApplication::translate("TProgressDialog", "%1 of %2 files").arg(done).arg(total));
    // Shows the dialog once the work has run long enough, and lets the window
    // paint and Cancel be pressed.
    FDialog->setValue(Scaled(done, total));
    return !FDialog->wasCanceled();
}
