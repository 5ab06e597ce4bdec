// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/durablefile.h"
#include "renaming/renamejournal.h"
#include "renaming/renamerun.h"
#include "renaming/renamesummary.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class RenameFolder;
}

// One rename or undo at a time per journal: the lock on a file beside it,
// held for the whole run, also against other windows and processes.
class TJournalLock {
public:
    // Throws NamorexError when another run holds the lock or it cannot be taken.
    void Take(const QString& journalPath);
    // False when another run holds the lock (or it cannot be taken).
    bool TryTake(const QString& journalPath);
    void Release() { FLock.Unlock(); }
    // Whether the last Take failed because another run holds the lock.
    bool HeldElsewhere() const { return FHeldElsewhere; }

private:
    platform::FileLock FLock;
    bool FHeldElsewhere = false;
};

// The journal's side of one rename: the new journal is on the disk and in
// place before the first file moves, and the last rename's journal stays
// whole until then. A rename that moves nothing leaves the last one in force.
class TJournalSession {
public:
    // An empty path: the rename is not recorded, every call does nothing.
    explicit TJournalSession(const QString& journalPath) : FPath(journalPath) {}

    // Takes the lock; throws NamorexError when another run holds it. Begin
    // takes it too when it is not held yet.
    void Lock();
    // Whether Lock or Begin failed because another run holds the lock.
    bool HeldElsewhere() const { return FLock.HeldElsewhere(); }
    // Writes the journal of the moves and their steps in `directory` (empty
    // or ending in "/"), with each moved file's identity (read now when
    // `identities` is empty) and the temporary names known before the run.
    // Throws NamorexError when it cannot, with the last journal as it was.
    // Nothing is written for no moves.
    void Begin(const QString& directory, const std::vector<TMove>& moves,
               const std::vector<platform::FileIdentity>& identities,
               const std::vector<TRenameStep>& steps, const std::vector<TJournalPlace>& places);
    // Begin; but when the journal cannot be written and renameWithoutJournal
    // (asked then, when given) agrees, nothing is recorded and the rename goes
    // on. Never while another run holds the journal: that throws.
    void BeginOrGoWithout(const QString& directory, const std::vector<TMove>& moves,
                          const std::vector<platform::FileIdentity>& identities,
                          const std::vector<TRenameStep>& steps,
                          const std::vector<TJournalPlace>& places,
                          const std::function<bool()>& renameWithoutJournal);
    // Has the folder record in the journal each placeholder it makes (when
    // the rename is recorded).
    void HookInto(platform::RenameFolder& folder);
    // What the run records its steps in; nothing when nothing is recorded.
    TJournalWriter* Writer() { return FWriter.IsOpen() ? &FWriter : nullptr; }
    // After the run: its end recorded, or, when no file moved, the last
    // journal put back. Releases the lock.
    void Finish(const std::vector<TMove>& moves, const TRunResult& run);
    // Tells in the summary that the rename before, which did not finish,
    // cannot be undone any more.
    void AddNote(TRenameSummary& summary) const;

private:
    void PutBackLast();

    QString FPath;
    TJournalLock FLock;
    bool FLocked = false;
    TJournalWriter FWriter;
    bool FBegun = false;
    bool FKept = false;                         // the last journal is kept beside the new one
    std::optional<QString> FReplacedUnfinished; // the directory of the rename replaced
};

// Has the folder record in the writer each placeholder it makes, before it
// makes it, so that one a killed run leaves is known; the writer must outlive
// the run.
void RecordPlaceholders(platform::RenameFolder& folder, TJournalWriter& writer);

// The directory of a rename that did not come to its end (the program was
// killed or the machine stopped), when no run holds its journal now; nothing
// otherwise, also for a journal that cannot be read.
std::optional<QString> UnfinishedRenameDirectory(const QString& journalPath);

// A directory for the user: native separators, no separator at the end.
QString DirectoryForDisplay(const QString& directory);
