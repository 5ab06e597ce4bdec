// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "renaming/namecheck.h"

#include <QObject>
#include <QString>

class QLabel;
class TNameList;
class TWorkingSet;

// Keeps the check of the edit list up to date as it changes and shows it: a
// background on each marked line on screen, the number of problems in a
// label, the reason for the caret's line in the label's tooltip.
class TEditMarks : public QObject {
    Q_OBJECT

public:
    TEditMarks(TNameList& edit, QLabel& label, const TWorkingSet& workingSet,
               QObject* parent = nullptr);

    // Checks every line again (after a rename changed the current names).
    void Refresh();
    void SetSwapsAllowed(bool allowed);
    // Moves the caret to the next or previous marked line.
    void GoToNextMark(bool forward);
    const TNameCheck& check() const { return FCheck; }

private:
    void LinesEdited(int first, int last);
    void CheckAll();
    void ShowResult();
    void PaintVisible();
    void ShowCaretReason();
    bool WorkingSetChanged();

    TNameList& FEdit;
    QLabel& FLabel;
    const TWorkingSet& FWorkingSet;
    TNameCheck FCheck;
    quint64 FGeneration = ~quint64(0);
    qsizetype FLines = -1; // the line count the check was made for
};
