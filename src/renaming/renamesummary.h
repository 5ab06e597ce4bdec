// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "renaming/renameplan.h"
#include "renaming/renamerun.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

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

// How the moves of one run came through, as the summary counts and tells them.
struct TRunReport {
    qsizetype renamed = 0;
    qsizetype notRun = 0; // not reached before a cancel
    // Each move that did not come through, with its problem line, in move order.
    std::vector<std::pair<qsizetype, QString>> problems;
};

// The report of a run of these moves in `directory` (ending in "/").
// takenInTurn: the moves ran one after another, so a move refused a name that
// a move before it reached is told it gives the same name as another line.
TRunReport ReportRun(const QString& directory, const std::vector<TMove>& moves,
                     const TRunResult& run, bool takenInTurn);

// The problem line of a line without a new name.
QString NoNewNameLine(const QString& oldPath);
// The texts of a run without problems.
QString RenameSuccessful();
QString UndoSuccessful(qsizetype renamed, const QString& directory);
