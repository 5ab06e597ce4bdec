// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/journalsession.h"

#include "platform/fileidentity.h"
#include "platform/filerename.h"
#include "renaming/renamecommand.h"
#include "text/namorexerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace {

// Guards and replaces the rename journal around one run. A lock file beside the journal shuts out
// other runs; Begin writes the new journal under a second name, keeps the last one as ".previous"
// and swaps the new one in; Finish closes it or puts the last one back. The flags FLocked, FKept
// and FBegun carry the state from one step to the next, so Finish belongs after the run that Begin
// opened.
std::string LockPath(const QString& journalPath) {
    return journalPath.toStdString() + ".lock";
}

} // namespace

void TJournalLock::Take(const QString& journalPath) {
    const int error = FLock.TryLock(LockPath(journalPath));
    // Set before either throw, so that BeginOrGoWithout can tell a lock held elsewhere from a
    // journal that cannot be written.
    FHeldElsewhere = error == EWOULDBLOCK;
    if (error == EWOULDBLOCK)
        throw NamorexError(QCoreApplication::translate(
            "TRenameJournal", "Another rename or undo is running; try again when it has finished"));
    if (error)
        JournalUnwritable(journalPath, error);
}

bool TJournalLock::TryTake(const QString& journalPath) {
    return FLock.TryLock(LockPath(journalPath)) == 0;
}

void TJournalSession::Lock() {
    // The second test lets Begin call this again after the caller has already locked.
    if (FPath.isEmpty() || FLocked)
        return;
    // The lock file lies beside the journal, so the directory has to exist before the lock can be
    // taken.
    if (const int error =
            platform::MakePrivateDirectories(QFileInfo(FPath).absolutePath().toStdString()))
        JournalUnwritable(FPath, error);
    FLock.Take(FPath);
    FLocked = true;
}

void TJournalSession::Begin(const QString& directory, const std::vector<TMove>& moves,
                            const std::vector<platform::FileIdentity>& identities,
                            const std::vector<TRenameStep>& steps,
                            const std::vector<TJournalPlace>& places) {
    if (FPath.isEmpty() || moves.empty())
        return;
    Lock();
    try {
        // Read under the lock and before the swap below, which is the last moment the old journal
        // is at this path.
        const std::optional<TJournalHead> last = ReadJournalHead(FPath);
        if (last && last->ending != TJournal::Finished)
            FReplacedUnfinished = last->directory;
    } catch (const NamorexError&) {
        // One that cannot be read cannot be undone either: nothing to tell.
    }

    std::vector<platform::FileIdentity> readNow;
    // A list of any other length than the moves, not just an empty one, is set aside and the
    // identities are read afresh, because they are matched to the moves by position.
    if (identities.size() != moves.size()) {
        std::vector<std::string> names;
        names.reserve(moves.size());
        for (const TMove& move : moves)
            names.push_back(move.from.toStdString());
        readNow = platform::IdentitiesIn(directory.toStdString(), names);
    }
    const std::vector<platform::FileIdentity>& identityOf = readNow.empty() ? identities : readNow;
    std::vector<TJournalFile> files;
    files.reserve(moves.size());
    for (std::size_t m = 0; m < moves.size(); ++m)
        files.push_back({identityOf[m], moves[m].from, moves[m].to});

    // The new journal is whole on the disk before it takes the last one's
    // place, and the last one is kept beside it until this rename moves a file.
    const std::string target = FPath.toStdString();
    const std::string fresh = target + ".new";
    const std::string kept = target + ".previous";
    try {
        FWriter.Create(FPath + QStringLiteral(".new"), AbsoluteDirectory(directory), files, steps,
                       places);
    } catch (const NamorexError&) {
        // The target has not been touched yet, so dropping the partly written file is all the
        // undoing needed.
        platform::RemoveFile(fresh);
        throw;
    }
    // A leftover from an earlier run goes first, so that ".previous" can only mean the journal now
    // in force.
    platform::RemoveFile(kept);
    if (platform::EntryExists(target)) {
        if (const int error = platform::KeepCopy(target, kept)) {
            platform::RemoveFile(fresh);
            JournalUnwritable(FPath, error);
        }
        // Stays false when there was no journal before; PutBackLast then removes the new one
        // instead of restoring an old one.
        FKept = true;
    }
    // Whether the fresh file still exists tells two failures apart: if it does, the target is
    // still the last journal and nothing has to be restored.
    if (const int error = platform::ReplaceDurably(fresh, target)) {
        // Moved but not flushed: the last journal goes back.
        if (!platform::EntryExists(fresh))
            PutBackLast();
        platform::RemoveFile(fresh);
        platform::RemoveFile(kept);
        JournalUnwritable(FPath, error);
    }
    try {
        FWriter.Open(FPath);
    } catch (const NamorexError&) {
        PutBackLast();
        throw;
    }
    // Set only once everything has worked, so Finish does nothing after a Begin that threw.
    FBegun = true;
}

void TJournalSession::BeginOrGoWithout(const QString& directory, const std::vector<TMove>& moves,
                                       const std::vector<platform::FileIdentity>& identities,
                                       const std::vector<TRenameStep>& steps,
                                       const std::vector<TJournalPlace>& places,
                                       const std::function<bool()>& renameWithoutJournal) {
    // The callback is asked only after a failure, and not at all when the lock is held elsewhere,
    // since the test stops at its first true part.
    try {
        Begin(directory, moves, identities, steps, places);
    } catch (const NamorexError&) {
        // Another rename under way is never run beside.
        if (HeldElsewhere() || !renameWithoutJournal || !renameWithoutJournal())
            throw;
    }
}

void TJournalSession::HookInto(platform::RenameFolder& folder) {
    if (TJournalWriter* writer = Writer())
        RecordPlaceholders(folder, *writer);
}

void RecordPlaceholders(platform::RenameFolder& folder, TJournalWriter& writer) {
    folder.beforePlaceholder = [&writer](const std::string& name) { writer.Hold(name); };
    folder.placeholderRefused = [&writer](const std::string& name) { writer.Free(name); };
}

// Call this once per swap: it resets FKept, and a second call would then delete the journal just
// restored.
void TJournalSession::PutBackLast() {
    const std::string target = FPath.toStdString();
    if (FKept)
        platform::ReplaceDurably(target + ".previous", target);
    else
        platform::RemoveFile(target);
    FKept = false;
}

void TJournalSession::Finish(const std::vector<TMove>& moves, const TRunResult& run) {
    if (!FBegun)
        return;
    FBegun = false;
    bool moved = false;
    // A run counts as having moved something as soon as one file's final position differs from its
    // old name. The positions must cover every move, in the same order.
    for (std::size_t m = 0; m < moves.size() && !moved; ++m)
        moved = run.positions[m] != moves[m].from;
    if (moved) {
        // The end is recorded before the kept journal is dropped, so the last one is given up only
        // when this one is complete.
        FWriter.End(run.cancelled);
        FWriter.Close();
        platform::RemoveFile(FPath.toStdString() + ".previous");
        FKept = false;
    } else {
        // Closed first, because PutBackLast replaces or removes the very file the writer has open.
        FWriter.Close();
        PutBackLast();
        // The earlier unfinished rename is in force again, so AddNote must not say that it was
        // lost. This is why AddNote belongs after Finish.
        FReplacedUnfinished.reset();
    }
    // Released last, so that no other run sees the journal files halfway through the exchange.
    FLock.Release();
    FLocked = false;
}

void TJournalSession::AddNote(TRenameSummary& summary) const {
    if (!FReplacedUnfinished)
        return;
    summary.message +=
        QStringLiteral("\r\r") +
        QCoreApplication::translate("TRenameJournal",
                                    "The rename before this one in %1 did not finish: it can no "
                                    "longer be undone, only this one can.")
            .arg(DirectoryForDisplay(*FReplacedUnfinished));
}

std::optional<QString> UnfinishedRenameDirectory(const QString& journalPath) {
    if (!platform::EntryExists(journalPath.toStdString()))
        return std::nullopt;
    // Without the lock, a rename still under way would look the same as one that broke off, as
    // neither has its end recorded.
    TJournalLock lock;
    if (!lock.TryTake(journalPath))
        return std::nullopt; // a run holds it: it is not over yet
    try {
        const std::optional<TJournalHead> head = ReadJournalHead(journalPath);
        if (head && head->ending == TJournal::Unfinished)
            return head->directory;
    } catch (const NamorexError&) {
    }
    return std::nullopt;
}

QString DirectoryForDisplay(const QString& directory) {
    QString shown = directory;
    // "/home/a//" becomes "/home/a", while "/" and "C:/" stay whole: without its slash, "C:" would
    // mean the current directory of that drive.
    while (shown.size() > 1 && shown.endsWith(u'/') && !shown.endsWith(QLatin1String(":/")))
        shown.chop(1);
    return QDir::toNativeSeparators(shown);
}
