#include "renaming/renameundo.h"

#include "platform/durablefile.h"
#include "platform/fileidentity.h"
#include "platform/filerename.h"
#include "renaming/renamecommand.h"
#include "renaming/renamejournal.h"
#include "renaming/renamereason.h"

#include <QCoreApplication>
#include <QHash>
#include <set>
#include <utility>

namespace {

// The names a file of the journal may sit at, the likeliest first: where the
// recorded steps left it, its new name, its old name, the temporary ones.
// targets holds each file's step targets, gathered in one pass over the steps.
QStringList PlacesOf(const TJournal& journal, qsizetype file, const std::vector<QString>& recorded,
                     const std::vector<QStringList>& targets) {
    const TJournalFile& entry = journal.files[file];
    QStringList places{recorded[file], entry.newName, entry.oldName};
    places += journal.places[file];
    places += targets[file];
    places.removeDuplicates();
    return places;
}

} // namespace

TUndoResult UndoLastRename(const QString& journalPath, const TRenameProgress& progress)
{
    TUndoResult result;
    const std::optional<TJournal> journal = ReadJournal(journalPath);
    if (!journal) {
        result.nothingToUndo = true;
        return result;
    }
    result.directory = journal->directory;
    const QString& directory = journal->directory;
    platform::RenameFolder folder;
    // A folder that cannot be opened has none of its files: each line says so.
    folder.Open(directory.toStdString());

    std::vector<QString> recorded;
    recorded.reserve(journal->files.size());
    for (const TJournalFile& file : journal->files)
        recorded.push_back(file.oldName);
    for (std::size_t s = 0; s < journal->steps.size(); ++s)
        if (journal->done[s])
            recorded[journal->steps[s].move] = journal->steps[s].to;

    std::vector<QStringList> targets(journal->files.size());
    for (const TRenameStep& step : journal->steps)
        targets[step.move] << step.to;

    QStringList problems;
    std::vector<TMove> moves;
    std::vector<qsizetype> fileOf; // by move
    std::vector<platform::FileIdentity> found; // by move
    std::set<std::pair<std::uint64_t, std::uint64_t>> located;
    for (qsizetype f = 0; f < qsizetype(journal->files.size()); ++f) {
        const TJournalFile& entry = journal->files[f];
        if (!platform::Known(entry.identity))
            continue; // it was gone before the rename: nothing was done to it
        QString at;
        platform::FileIdentity identity;
        for (const QString& place : PlacesOf(*journal, f, recorded, targets)) {
            if (folder.IdentityOf(place.toStdString(), identity) &&
                platform::SameFile(entry.identity, identity)) {
                at = place;
                located.insert({identity.device, identity.inode});
                break;
            }
        }
        if (at.isEmpty())
            problems << reason::FailedLine(directory + entry.newName, entry.oldName,
                                           reason::Gone());
        else if (at != entry.oldName) {
            moves.push_back({at, entry.oldName});
            fileOf.push_back(f);
            found.push_back(identity);
        }
    }

    // An empty placeholder a killed run left where its file never arrived.
    for (const QString& name : journal->placeholders) {
        platform::FileIdentity there;
        if (folder.IdentityOf(name.toStdString(), there) &&
            !located.count({there.device, there.inode}))
            folder.RemoveEmpty(name.toStdString());
    }

    const QString temporaryPrefix = TemporaryPrefix();
    const std::vector<TRenameStep> steps = PlanRenames(moves, temporaryPrefix);
    QHash<QString, qsizetype> caseOnly; // name now -> move
    for (qsizetype m = 0; m < qsizetype(moves.size()); ++m)
        if (platform::CaseVariants(moves[m].from.toStdString(), moves[m].to.toStdString()))
            caseOnly.insert(moves[m].from, m);
    TJournalWriter writer;
    if (!steps.empty()) {
        // Where an undo killed half way may leave a file, before it goes there.
        writer.Reopen(journalPath);
        for (const TRenameStep& step : steps)
            if (step.cycle != -1 && step.from == moves[step.move].from)
                writer.AddPlace(fileOf[step.move], step.to);
        for (auto it = caseOnly.cbegin(); it != caseOnly.cend(); ++it)
            writer.AddPlace(fileOf[it.value()], CaseTemporary(temporaryPrefix, it.value(), it.key()));
        writer.FlushOrThrow();
        folder.beforePlaceholder = [&](const std::string& name) { writer.Hold(name); };
        folder.placeholderRefused = [&](const std::string& name) { writer.Free(name); };
    }
    folder.temporaryName = [&](const std::string& from, const std::string& to) {
        const qsizetype m = caseOnly.value(QString::fromStdString(from), -1);
        return m >= 0 && moves[std::size_t(m)].to == QString::fromStdString(to)
                   ? CaseTemporary(temporaryPrefix, m, moves[std::size_t(m)].from).toStdString()
                   : std::string();
    };
    const TRunResult run = RunSteps(folder, moves, steps, found, nullptr, progress);
    writer.Close();

    qsizetype renamed = 0, notRun = 0;
    for (qsizetype m = 0; m < qsizetype(moves.size()); ++m) {
        const TMoveOutcome& outcome = run.outcomes[m];
        if (outcome.kind == TMoveOutcome::Done) {
            ++renamed;
            continue;
        }
        if (outcome.kind == TMoveOutcome::NotRun) {
            ++notRun;
            continue;
        }
        QString why =
            outcome.kind == TMoveOutcome::Failed     ? reason::ForError(outcome.error)
            : outcome.kind == TMoveOutcome::Replaced ? reason::Replaced()
                                                     : QCoreApplication::translate(
                                                           "TRenameCommand",
                                                           "the swap or cycle it belongs to could not be completed");
        if (run.positions[m] != moves[m].from)
            why += QCoreApplication::translate("TRenameCommand", "; it is now named %1")
                       .arg(run.positions[m]);
        problems << reason::FailedLine(directory + moves[m].from, moves[m].to, why);
    }
    if (problems.isEmpty() && !run.cancelled)
        platform::RemoveFile(journalPath.toStdString());
    result.summary = MakeRenameSummary(
        problems, !moves.empty(), run.cancelled, renamed, qsizetype(problems.size()) + notRun,
        QCoreApplication::translate("TRenameUndo", "Undo successful"));
    return result;
}
