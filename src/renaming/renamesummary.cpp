// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renamesummary.h"

#include "renaming/journalsession.h"
#include "renaming/renamereason.h"
#include "text/textlines.h"

#include <QCoreApplication>
#include <QHash>
#include <cerrno>

// Turns the raw result of a run into what the user reads. ReportRun walks the outcomes by move,
// counts them and writes a problem line for each move that failed; the caller hands those lines
// and counts to MakeRenameSummary, which settles on one kind and one message. The small functions
// at the end supply the fixed texts, and no state is kept between calls.
static QString Tr(const char* text) {
    return QCoreApplication::translate("TRenameSummary", text);
}

// A cancel outranks problems, and problems outrank success; `attempted` matters only when there is
// neither. So an undo that finds its files back under their old names already, and has no moves,
// ends as NothingChanged. A cancel after one file of four reads "Cancelled: 1 file renamed, 3 not
// renamed."
TRenameSummary MakeRenameSummary(const QStringList& problems, bool attempted, bool cancelled,
                                 qsizetype renamed, qsizetype notRenamed, const QString& success) {
    TRenameSummary summary;
    summary.problems = problems;
    const QString errors = QCoreApplication::translate("TWorkingSet", "Errors occurred:") +
                           QStringLiteral("\r\r") + JoinTextLines(problems);
    if (cancelled) {
        summary.kind = TRenameSummary::Cancelled;
        summary.message =
            Tr(QT_TRANSLATE_NOOP("TRenameSummary", "Cancelled: %1 %2 renamed, %3 not renamed."))
                .arg(renamed)
                .arg(renamed == 1 ? Tr(QT_TRANSLATE_NOOP("TRenameSummary", "file"))
                                  : Tr(QT_TRANSLATE_NOOP("TRenameSummary", "files")))
                .arg(notRenamed);
        if (!problems.isEmpty())
            summary.message += QStringLiteral("\r\r") + errors;
    } else if (!problems.isEmpty()) {
        summary.kind = TRenameSummary::Problems;
        summary.message = errors;
    } else if (attempted) {
        summary.kind = TRenameSummary::Renamed;
        summary.message = success;
    } else {
        summary.kind = TRenameSummary::NothingChanged;
        summary.message = QCoreApplication::translate("TWorkingSet", "Everything's the same");
    }
    return summary;
}

// Needs an outcome and a position for each move, in the order of the moves, as RunSteps returns
// them.
TRunReport ReportRun(const QString& directory, const std::vector<TMove>& moves,
                     const TRunResult& run, bool takenInTurn) {
    // The names reached, for telling a name taken by another line from one
    // that was there before.
    QHash<QString, qsizetype> reached;
    // Otherwise the map stays empty and a refused name is explained by its errno alone.
    if (takenInTurn)
        for (qsizetype m = 0; m < qsizetype(moves.size()); ++m)
            if (run.outcomes[m].kind == TMoveOutcome::Done)
                reached.insert(moves[m].to, m);

    TRunReport report;
    for (qsizetype m = 0; m < qsizetype(moves.size()); ++m) {
        const TMoveOutcome& outcome = run.outcomes[m];
        QString why;
        switch (outcome.kind) {
        case TMoveOutcome::Done:
            ++report.renamed;
            continue;
        case TMoveOutcome::NotRun:
            ++report.notRun;
            continue;
        // A name nobody reached yields m itself, and m < m is false, so ForError answers. With a
        // to x as move 0 and b to x as move 1, move 0 is Done and x maps to 0; move 1 gets EEXIST,
        // 0 < 1 holds, and it is told SameName.
        case TMoveOutcome::Failed:
            // Taken by a line that renamed before this one.
            why = outcome.error == EEXIST && reached.value(moves[m].to, m) < m
                      ? reason::SameName()
                      : reason::ForError(outcome.error);
            break;
        // This move was not refused itself and its error is still 0, so the text cannot come from
        // ForError.
        case TMoveOutcome::CycleUndone:
            why = QCoreApplication::translate(
                "TRenameCommand", "the swap or cycle it belongs to could not be completed");
            break;
        case TMoveOutcome::Replaced:
            why = reason::Replaced();
            break;
        }
        // Should a step back have failed too, say where the file is now.
        if (run.positions[m] != moves[m].from)
            why += QCoreApplication::translate("TRenameCommand", "; it is now named %1")
                       .arg(run.positions[m]);
        // The index goes along with the line so that a caller can place it among lines of its own;
        // UndoLastRename keeps just the text.
        report.problems.emplace_back(
            m, reason::FailedLine(directory + moves[m].from, moves[m].to, why));
    }
    return report;
}

QString NoNewNameLine(const QString& oldPath) {
    return QCoreApplication::translate("TWorkingSet", "No new name given for %1").arg(oldPath);
}

QString RenameSuccessful() {
    return QCoreApplication::translate("TWorkingSet", "Rename successful");
}

QString UndoSuccessful(qsizetype renamed, const QString& directory) {
    const QString shown = DirectoryForDisplay(directory);
    if (renamed == 1)
        return QCoreApplication::translate("TRenameUndo",
                                           "Undo last rename: 1 file in %1 renamed back")
            .arg(shown);
    // The directory goes in last: put in before the number, a "%1" in its name would be taken for
    // a place to fill.
    return QCoreApplication::translate("TRenameUndo",
                                       "Undo last rename: %1 files in %2 renamed back")
        .arg(renamed)
        .arg(shown);
}
