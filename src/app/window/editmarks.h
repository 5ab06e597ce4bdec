// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "renaming/namecheck.h"

#include <QObject>
#include <QString>

class QLabel;
class QPlainTextEdit;
class TWorkingSet;

// Keeps the check of the edit list up to date as it changes and shows it: a
// background on each marked line on screen, the number of problems in a
// label, the reason for the caret's line in the label's tooltip.
class TEditMarks : public QObject {
    Q_OBJECT

public:
    TEditMarks(QPlainTextEdit& edit, QLabel& label, const TWorkingSet& workingSet,
               QObject* parent = nullptr);

    // Checks every line again (after a rename changed the current names).
    void Refresh();
    void SetSwapsAllowed(bool allowed);
    // Moves the caret to the next or previous marked line.
    void GoToNextMark(bool forward);
    const TNameCheck& check() const { return FCheck; }

private:
    void ContentsChange(int position, int removed, int added);
    void CheckAll();
    void ShowResult();
    void PaintVisible();
    void ShowCaretReason();
    bool WorkingSetChanged();

    QPlainTextEdit& FEdit;
    QLabel& FLabel;
    const TWorkingSet& FWorkingSet;
    TNameCheck FCheck;
    quint64 FGeneration = ~quint64(0);
    int FBlocks = -1; // the block count the check was made for
};
