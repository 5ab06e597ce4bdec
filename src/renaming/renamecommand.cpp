#include "renaming/renamecommand.h"

#include "renaming/journalsession.h"
#include "renaming/renamereason.h"
#include "text/names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

namespace {

struct TLineProblem {
    qsizetype line;
    QString text;
};

QStringList InLineOrder(std::vector<TLineProblem>& problems)
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const TLineProblem& a, const TLineProblem& b) { return a.line < b.line; });
    QStringList lines;
    lines.reserve(qsizetype(problems.size()));
    for (TLineProblem& problem : problems)
        lines.append(std::move(problem.text));
    return lines;
}

QString CycleUndone() {
    return QCoreApplication::translate("TRenameCommand",
                                       "the swap or cycle it belongs to could not be completed");
}

} // namespace

QString AbsoluteDirectory(const QString& directory)
{
    QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(directory));
    if (!absolute.endsWith(u'/'))
        absolute += u'/';
    return absolute;
}

QString TemporaryPrefix()
{
    return QStringLiteral(".namorex-%1-").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                              QLatin1Char('0'));
}

TRenameSummary RenameLines(const QString& directory, QStringList& current,
                           const QStringList& newLines, bool extensionsShown,
                           const TRenameOptions& options)
{
    std::vector<TLineProblem> problems;
    std::vector<TMove> moves;
    std::vector<qsizetype> lineOf; // by move
    QHash<QString, qsizetype> claimed; // new name -> its first line, for a plan
    bool attempted = false;

    for (qsizetype i = 0; i < newLines.size(); ++i) {
        const QString oldPath = directory + current[i];
        if (newLines[i].isEmpty()) {
            problems.push_back(
                {i, QCoreApplication::translate("TWorkingSet", "No new name given for %1")
                        .arg(oldPath)});
            continue;
        }
        QString newName = newLines[i];
        if (!extensionsShown)
            newName += ExtensionOf(current[i]);
        if (newName == current[i])
            continue;
        attempted = true;
        // A name that would leave the directory or that no file system takes.
        if (const QString refusal = reason::Refusal(newName); !refusal.isEmpty()) {
            problems.push_back({i, reason::FailedLine(oldPath, newName, refusal)});
            continue;
        }
        if (options.swapsAndShifts) {
            // In a plan the first line that gives a name gets it.
            if (claimed.contains(newName)) {
                problems.push_back({i, reason::FailedLine(oldPath, newName, reason::SameName())});
                continue;
            }
            claimed.insert(newName, i);
        }
        moves.push_back({current[i], newName});
        lineOf.push_back(i);
    }

    const std::vector<TRenameStep> steps = options.swapsAndShifts
                                               ? PlanRenames(moves, TemporaryPrefix())
                                               : SequentialSteps(moves);
    // The journal is in place before the first file moves; a rename that
    // moves nothing leaves the undo of the rename before it in force.
    TJournalSession journal(options.journalPath);
    journal.Begin(directory, moves, steps);
    const TRunResult run = RunSteps(directory, moves, steps, journal.Writer(), options.progress);
    journal.Finish(moves, run);

    // The names reached, for telling a name taken by another line from one
    // that was there before.
    QHash<QString, qsizetype> reached;
    for (qsizetype m = 0; m < qsizetype(moves.size()); ++m)
        if (run.outcomes[m].kind == TMoveOutcome::Done)
            reached.insert(moves[m].to, m);

    qsizetype renamed = 0, notRun = 0, notRenamed = 0;
    for (qsizetype m = 0; m < qsizetype(moves.size()); ++m) {
        const qsizetype line = lineOf[m];
        current[line] = run.positions[m];
        const TMoveOutcome& outcome = run.outcomes[m];
        const QString oldPath = directory + moves[m].from;
        QString why;
        switch (outcome.kind) {
        case TMoveOutcome::Done:
            ++renamed;
            continue;
        case TMoveOutcome::NotRun:
            ++notRun;
            continue;
        case TMoveOutcome::Failed:
            // Taken by a line that renamed before this one.
            why = outcome.error == EEXIST && reached.value(moves[m].to, m) < m
                      ? reason::SameName()
                      : reason::ForError(outcome.error);
            break;
        case TMoveOutcome::CycleUndone:
            why = CycleUndone();
            break;
        }
        // Should a step back have failed too, say where the file is now.
        if (run.positions[m] != moves[m].from)
            why += QCoreApplication::translate("TRenameCommand", "; it is now named %1")
                       .arg(run.positions[m]);
        problems.push_back({line, reason::FailedLine(oldPath, moves[m].to, why)});
    }
    // Every file with a problem line was not renamed either.
    notRenamed = qsizetype(problems.size()) + notRun;
    TRenameSummary summary =
        MakeRenameSummary(InLineOrder(problems), attempted, run.cancelled, renamed, notRenamed,
                          QCoreApplication::translate("TWorkingSet", "Rename successful"));
    journal.AddNote(summary);
    return summary;
}
