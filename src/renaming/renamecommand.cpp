// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renamecommand.h"

#include "platform/fileidentity.h"
#include "platform/filerename.h"
#include "renaming/journalsession.h"
#include "renaming/renamereason.h"
#include "text/names.h"
#include "text/namorexerror.h"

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

QStringList InLineOrder(std::vector<TLineProblem>& problems) {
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

QString AbsoluteDirectory(const QString& directory) {
    QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(directory));
    if (!absolute.endsWith(u'/'))
        absolute += u'/';
    return absolute;
}

QString TemporaryPrefix() {
    return QStringLiteral(".namorex-%1-")
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

TRenameSummary RenameLines(const QString& directory, QStringList& current,
                           const std::vector<platform::FileIdentity>& identities,
                           const QStringList& newLines, bool extensionsShown,
                           const TRenameOptions& options) {
    std::vector<TLineProblem> problems;
    std::vector<TMove> moves;
    std::vector<qsizetype> lineOf;     // by move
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

    const QString temporaryPrefix = TemporaryPrefix();
    const std::vector<TRenameStep> steps =
        options.swapsAndShifts ? PlanRenames(moves, temporaryPrefix) : SequentialSteps(moves);

    // Every step is made relative to the folder as it is now.
    // A folder that cannot be opened has none of its files: each line says so.
    platform::RenameFolder folder;
    const bool folderOpen = !moves.empty() && folder.Open(directory.toStdString()) == 0;
    // Without the listing's identities nothing is checked; the journal still
    // needs each file's identity, read now.
    const bool listedIdentities = identities.size() == std::size_t(current.size());
    std::vector<platform::FileIdentity> moveIdentities;
    if (listedIdentities || (folderOpen && !options.journalPath.isEmpty())) {
        moveIdentities.resize(moves.size());
        for (std::size_t m = 0; m < moves.size(); ++m)
            if (listedIdentities)
                moveIdentities[m] = identities[std::size_t(lineOf[m])];
            else
                folder.IdentityOf(moves[m].from.toStdString(), moveIdentities[m]);
    }
    // A change of letter case alone may need a temporary name: known before the run.
    QHash<QString, qsizetype> caseOnly; // old name -> move
    for (qsizetype m = 0; m < qsizetype(moves.size()); ++m)
        if (platform::CaseVariants(moves[m].from.toStdString(), moves[m].to.toStdString()))
            caseOnly.insert(moves[m].from, m);

    // The journal is in place before the first file moves; a rename that
    // moves nothing leaves the undo of the rename before it in force. When it
    // cannot be written, the user may rename without it.
    TJournalSession journal(folderOpen ? options.journalPath : QString());
    try {
        std::vector<TJournalPlace> places;
        for (auto it = caseOnly.cbegin(); it != caseOnly.cend(); ++it)
            places.push_back({it.value(), CaseTemporary(temporaryPrefix, it.value(), it.key())});
        journal.Begin(QString::fromStdString(folder.RealPath()), moves, moveIdentities, steps,
                      places);
    } catch (const NamorexError&) {
        // Another rename under way is never run beside.
        if (journal.HeldElsewhere() || !options.renameWithoutJournal ||
            !options.renameWithoutJournal())
            throw;
    }
    folder.temporaryName = [&](const std::string& from, const std::string& to) {
        const qsizetype m = caseOnly.value(QString::fromStdString(from), -1);
        return m >= 0 && moves[std::size_t(m)].to == QString::fromStdString(to)
                   ? CaseTemporary(temporaryPrefix, m, moves[std::size_t(m)].from).toStdString()
                   : std::string();
    };
    if (TJournalWriter* writer = journal.Writer()) {
        folder.beforePlaceholder = [writer](const std::string& name) { writer->Hold(name); };
        folder.placeholderRefused = [writer](const std::string& name) { writer->Free(name); };
    }

    const TRunResult run =
        RunSteps(folder, moves, steps,
                 listedIdentities ? moveIdentities : std::vector<platform::FileIdentity>(),
                 journal.Writer(), options.progress);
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
        case TMoveOutcome::Replaced:
            why = reason::Replaced();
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
