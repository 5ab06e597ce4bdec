// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// How a rename run ended and the text the window shows for it.
struct TRenameSummary {
    enum Kind { Problems, Renamed, NothingChanged, Cancelled } kind = NothingChanged;
    // "Errors occurred:\r\r" + lines, "Rename successful", "Everything's the same",
    // or for a cancelled run how many files were renamed and how many were not.
    QString message;
    QStringList problems;
};

// The summary of a run: its problem lines (in line order), whether any rename
// was attempted, and for a cancelled run the counts. `success` is the text for
// a run without problems ("Rename successful").
TRenameSummary MakeRenameSummary(const QStringList& problems, bool attempted, bool cancelled,
                                 qsizetype renamed, qsizetype notRenamed, const QString& success);
