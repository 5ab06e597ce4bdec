// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renamecommand.h"

#include "platform/fileidentity.h"
#include "platform/filerename.h"
#include "renaming/casetemporaries.h"
#include "renaming/journalsession.h"
#include "renaming/namerules.h"
#include "renaming/renamereason.h"
#include "text/namorexerror.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <algorithm>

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

// What the edit list asks for: a move for each line that renames its file,
// and a problem for each line refused before the disk is touched.
struct TRequest {
    std::vector<TMove> moves;
    std::vector<qsizetype> lineOf; // by move
    std::vector<TLineProblem> problems;
    bool attempted = false; // some line gives a new name
};

TRequest RequestOfLines(const QString& directory, const QStringList& current,
                        const QStringList& newLines, bool extensionsShown, bool asPlan) {
    TRequest request;
    QHash<QString, qsizetype> claimed; // new name -> its first line, for a plan
    for (qsizetype i = 0; i < newLines.size(); ++i) {
        const QString oldPath = directory + current[i];
        const QString newName = NewNameOfLine(current[i], newLines[i], extensionsShown);
        switch (LineRuleOf(current[i], newName)) {
        case TLineRule::NoName:
            request.problems.push_back({i, NoNewNameLine(oldPath)});
            continue;
        case TLineRule::KeepsName:
            continue;
        case TLineRule::Refused:
            request.attempted = true;
            request.problems.push_back(
                {i, reason::FailedLine(oldPath, newName, reason::Refusal(newName))});
            continue;
        case TLineRule::Renames:
            request.attempted = true;
            break;
        }
        if (asPlan) {
            // In a plan the first line that gives a name gets it.
            if (claimed.contains(newName)) {
                request.problems.push_back(
                    {i, reason::FailedLine(oldPath, newName, reason::SameName())});
                continue;
            }
            claimed.insert(newName, i);
        }
        request.moves.push_back({current[i], newName});
        request.lineOf.push_back(i);
    }
    return request;
}

// The identity each move's file must still have: the one it was listed with.
// Without the listing's identities nothing is checked (empty), though a
// recorded rename still needs each file's identity, read now (`forJournal`).
std::vector<platform::FileIdentity>
IdentitiesOfMoves(platform::RenameFolder& folder, const TRequest& request,
                  const std::vector<platform::FileIdentity>& listed, bool listedIdentities,
                  bool forJournal) {
    std::vector<platform::FileIdentity> identities;
    if (!listedIdentities && !forJournal)
        return identities;
    identities.resize(request.moves.size());
    for (std::size_t m = 0; m < request.moves.size(); ++m)
        if (listedIdentities)
            identities[m] = listed[std::size_t(request.lineOf[m])];
        else
            folder.IdentityOf(request.moves[m].from.toStdString(), identities[m]);
    return identities;
}

// The summary of the run: the request's problems and the run's, in line order.
TRenameSummary SummaryOfRun(const QString& directory, TRequest& request, const TRunResult& run) {
    TRunReport report = ReportRun(directory, request.moves, run, true);
    for (auto& [move, line] : report.problems)
        request.problems.push_back({request.lineOf[std::size_t(move)], std::move(line)});
    // Every file with a problem line was not renamed either.
    const qsizetype notRenamed = qsizetype(request.problems.size()) + report.notRun;
    return MakeRenameSummary(InLineOrder(request.problems), request.attempted, run.cancelled,
                             report.renamed, notRenamed, RenameSuccessful());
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
    TRequest request =
        RequestOfLines(directory, current, newLines, extensionsShown, options.swapsAndShifts);
    const std::vector<TMove>& moves = request.moves;
    const QString temporaryPrefix = TemporaryPrefix();
    const std::vector<TRenameStep> steps =
        options.swapsAndShifts ? PlanRenames(moves, temporaryPrefix) : SequentialSteps(moves);

    // Every step is made relative to the folder as it is now.
    // A folder that cannot be opened has none of its files: each line says so.
    platform::RenameFolder folder;
    const bool folderOpen = !moves.empty() && folder.Open(directory.toStdString()) == 0;
    const bool listedIdentities = identities.size() == std::size_t(current.size());
    const std::vector<platform::FileIdentity> moveIdentities =
        IdentitiesOfMoves(folder, request, identities, listedIdentities,
                          folderOpen && !options.journalPath.isEmpty());
    // A change of letter case alone may need a temporary name: known before the run.
    const TCaseTemporaries temporaries(moves, temporaryPrefix);

    // The journal is in place before the first file moves; a rename that
    // moves nothing leaves the undo of the rename before it in force.
    TJournalSession journal(folderOpen ? options.journalPath : QString());
    std::vector<TJournalPlace> places;
    temporaries.ForEach([&](qsizetype m, const QString& name) { places.push_back({m, name}); });
    journal.BeginOrGoWithout(QString::fromStdString(folder.RealPath()), moves, moveIdentities,
                             steps, places, options.renameWithoutJournal);
    temporaries.HookInto(folder);
    journal.HookInto(folder);

    const TRunResult run =
        RunSteps(folder, moves, steps,
                 listedIdentities ? moveIdentities : std::vector<platform::FileIdentity>(),
                 journal.Writer(), options.progress);
    journal.Finish(moves, run);
    for (std::size_t m = 0; m < moves.size(); ++m)
        current[request.lineOf[m]] = run.positions[m];

    TRenameSummary summary = SummaryOfRun(directory, request, run);
    journal.AddNote(summary);
    return summary;
}
