// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renameundo.h"

#include "platform/durablefile.h"
#include "platform/fileidentity.h"
#include "platform/filerename.h"
#include "renaming/casetemporaries.h"
#include "renaming/journalsession.h"
#include "renaming/renamecommand.h"
#include "renaming/renamejournal.h"
#include "renaming/renamereason.h"

#include <QSet>
#include <algorithm>
#include <set>
#include <utility>

namespace {

// The names a file of the journal may sit at besides where the recorded steps
// left it: its new name, its old name, its steps' targets and an undo's
// temporary names. Gathered only for the few files not found at once.
class TOtherPlaces {
public:
    explicit TOtherPlaces(const TJournal& journal) : FJournal(journal) {}

    template <typename Visit> bool Find(qsizetype file, Visit&& visit) {
        const TJournalFile& entry = FJournal.files[std::size_t(file)];
        if (visit(entry.newName) || visit(entry.oldName))
            return true;
        Index();
        for (qsizetype s = FFirst[std::size_t(file)]; s < FFirst[std::size_t(file) + 1]; ++s)
            if (visit(FJournal.steps[std::size_t(FStepOrder[std::size_t(s)])].to))
                return true;
        auto it = std::lower_bound(FPlaces.begin(), FPlaces.end(), file,
                                   [this](std::size_t place, qsizetype wanted) {
                                       return FJournal.places[place].file < wanted;
                                   });
        for (; it != FPlaces.end() && FJournal.places[*it].file == file; ++it)
            if (visit(FJournal.places[*it].name))
                return true;
        return false;
    }

private:
    // Each file's steps and places, in one pass each, the first time they are needed.
    void Index() {
        if (!FFirst.empty())
            return;
        const std::size_t files = FJournal.files.size();
        FFirst.assign(files + 1, 0);
        for (const TRenameStep& step : FJournal.steps)
            ++FFirst[std::size_t(step.move) + 1];
        for (std::size_t f = 0; f < files; ++f)
            FFirst[f + 1] += FFirst[f];
        FStepOrder.resize(FJournal.steps.size());
        std::vector<qsizetype> next(FFirst.begin(), FFirst.end() - 1);
        for (qsizetype s = 0; s < qsizetype(FJournal.steps.size()); ++s)
            FStepOrder[std::size_t(next[std::size_t(FJournal.steps[std::size_t(s)].move)]++)] = s;
        FPlaces.resize(FJournal.places.size());
        for (std::size_t p = 0; p < FPlaces.size(); ++p)
            FPlaces[p] = p;
        std::stable_sort(FPlaces.begin(), FPlaces.end(), [this](std::size_t a, std::size_t b) {
            return FJournal.places[a].file < FJournal.places[b].file;
        });
    }

    const TJournal& FJournal;
    std::vector<qsizetype> FFirst; // by file: its first entry in FStepOrder; one more at the end
    std::vector<qsizetype> FStepOrder; // the steps, file after file
    std::vector<std::size_t> FPlaces;  // the places, file after file
};

} // namespace

TUndoResult UndoLastRename(const QString& journalPath, const TRenameProgress& progress) {
    TUndoResult result;
    result.nothingToUndo = true;
    if (!platform::EntryExists(journalPath.toStdString()))
        return result;
    TJournalLock lock;
    lock.Take(journalPath);
    const std::optional<TJournal> journal = ReadJournal(journalPath);
    if (!journal)
        return result;
    result.nothingToUndo = false;
    result.directory = journal->directory;
    const QString& directory = journal->directory;
    const std::size_t files = journal->files.size();
    platform::RenameFolder folder;
    // A folder that cannot be opened has none of its files: each line says so.
    folder.Open(directory.toStdString());

    // Where the recorded steps left each file: the likeliest place, looked up
    // for every file in one pass over the directory.
    std::vector<QString> recorded;
    recorded.reserve(files);
    for (const TJournalFile& file : journal->files)
        recorded.push_back(file.oldName);
    for (std::size_t s = 0; s < journal->steps.size(); ++s)
        if (journal->done[s])
            recorded[std::size_t(journal->steps[s].move)] = journal->steps[s].to;
    std::vector<platform::FileIdentity> atRecorded;
    {
        std::vector<std::string> names;
        names.reserve(files);
        for (const QString& name : recorded)
            names.push_back(name.toStdString());
        atRecorded = platform::IdentitiesIn(directory.toStdString(), names);
    }

    QStringList problems;
    std::vector<TMove> moves;
    moves.reserve(files);
    std::vector<qsizetype> fileOf;             // by move
    std::vector<platform::FileIdentity> found; // by move
    std::set<std::pair<std::uint64_t, std::uint64_t>> located;
    // Each name holds one file: one found there is not looked for elsewhere.
    QSet<QString> taken;
    taken.reserve(qsizetype(files));
    TOtherPlaces others(*journal);
    for (std::size_t f = 0; f < files; ++f) {
        const TJournalFile& entry = journal->files[f];
        if (!platform::Known(entry.identity))
            continue; // it was gone before the rename: nothing was done to it
        QString at;
        platform::FileIdentity identity;
        auto visit = [&](const QString& place) {
            if (!taken.contains(place) && folder.IdentityOf(place.toStdString(), identity) &&
                platform::SameFile(entry.identity, identity)) {
                at = place;
                return true;
            }
            return false;
        };
        if (platform::SameFile(entry.identity, atRecorded[f]) && !taken.contains(recorded[f])) {
            at = recorded[f];
            identity = atRecorded[f];
        }
        if (!at.isEmpty() || others.Find(qsizetype(f), visit)) {
            taken.insert(at);
            located.insert({identity.device, identity.inode});
        }
        if (at.isEmpty())
            problems << reason::FailedLine(directory + entry.newName, entry.oldName,
                                           reason::Gone());
        else if (at != entry.oldName) {
            moves.push_back({at, entry.oldName});
            fileOf.push_back(qsizetype(f));
            found.push_back(identity);
        }
    }
    taken = {};
    recorded = {};
    atRecorded = {};

    // An empty placeholder a killed run left where its file never arrived.
    for (const QString& name : journal->placeholders) {
        platform::FileIdentity there;
        if (folder.IdentityOf(name.toStdString(), there) &&
            !located.count({there.device, there.inode}))
            folder.RemoveEmpty(name.toStdString());
    }
    located = {};

    const QString temporaryPrefix = TemporaryPrefix();
    const std::vector<TRenameStep> steps = PlanRenames(moves, temporaryPrefix);
    const TCaseTemporaries temporaries(moves, temporaryPrefix);
    TJournalWriter writer;
    if (!steps.empty()) {
        // Where an undo killed half way may leave a file, before it goes there.
        writer.Open(journalPath);
        writer.UndoStarts();
        for (const TRenameStep& step : steps)
            if (step.cycle != -1 && step.from == moves[std::size_t(step.move)].from)
                writer.AddPlace(fileOf[std::size_t(step.move)], step.to);
        temporaries.ForEach([&](qsizetype m, const QString& name) {
            writer.AddPlace(fileOf[std::size_t(m)], name);
        });
        writer.FlushOrThrow();
        RecordPlaceholders(folder, writer);
    }
    temporaries.HookInto(folder);
    const TRunResult run = RunSteps(folder, moves, steps, found, nullptr, progress);

    TRunReport report = ReportRun(directory, moves, run, false);
    for (auto& problem : report.problems)
        problems << std::move(problem.second);
    if (problems.isEmpty() && !run.cancelled) {
        writer.Close();
        platform::RemoveFile(journalPath.toStdString());
    } else if (writer.IsOpen()) {
        writer.End(run.cancelled);
    }
    result.summary = MakeRenameSummary(problems, !moves.empty(), run.cancelled, report.renamed,
                                       qsizetype(problems.size()) + report.notRun,
                                       UndoSuccessful(report.renamed, directory));
    return result;
}
