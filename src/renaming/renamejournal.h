// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/durablefile.h"
#include "platform/fileidentity.h"
#include "renaming/renameplan.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The record of the last rename, kept so that it can be taken back even after
// the program was closed or killed half way: the directory, each file's
// identity, old and new name, the steps of the plan and the steps done, and
// whether the rename (or an undo of it) came to its end.

// Where the journal lives: $XDG_STATE_HOME/namorex/ (an absolute
// XDG_STATE_HOME only), else ~/.local/state/namorex/.
QString JournalDirectory();
QString JournalPath();

struct TJournalFile {
    platform::FileIdentity identity;
    QString oldName;
    QString newName;
};

// A name a file may sit at besides its old and new one and its steps'
// targets: a temporary name of an undo.
struct TJournalPlace {
    qsizetype file = 0;
    QString name;
};

struct TJournal {
    // Whether the run that wrote the journal last came to its end: a rename
    // or an undo killed half way did not.
    enum Ending { Unfinished, Finished, Cancelled };

    QString directory; // absolute, ending in "/"
    std::vector<TJournalFile> files;
    std::vector<TRenameStep> steps; // move = index into files
    std::vector<bool> done;         // by step: recorded as done and not taken back
    std::vector<TJournalPlace> places;
    // Names an empty placeholder was made at (or was about to be) and not
    // known to be taken by the file moved there.
    QStringList placeholders;
    Ending ending = Unfinished;
};

// Reads the journal; nothing when there is none. Throws NamorexError when it
// cannot be read or is not a sound journal: anything but a plain file, a
// relative directory, a name that is not one plain name, a name used twice,
// steps that do not lead each file from its old to its new name. A last
// record without its line end (cut by a crash or a full disk) is left out.
std::optional<TJournal> ReadJournal(const QString& path);

// The directory and ending of a journal, read from its first and last lines
// only: nothing when there is none. Throws NamorexError as ReadJournal does
// for what it reads.
struct TJournalHead {
    QString directory;
    TJournal::Ending ending = TJournal::Unfinished;
};
std::optional<TJournalHead> ReadJournalHead(const QString& path);

// "The rename journal %1 cannot be read".
[[noreturn]] void JournalUnreadable(const QString& path);
// "Could not write the rename journal %1: " and the system's text for the error.
[[noreturn]] void JournalUnwritable(const QString& path, int error);

// Writes a journal. Every failure to write throws NamorexError: a rename that
// cannot be recorded does not start.
class TJournalWriter {
public:
    // Writes the plan whole to `path` and flushes it to the disk; closed after.
    // `places`: temporary names known before the run (a change of case alone).
    void Create(const QString& path, const QString& directory,
                const std::vector<TJournalFile>& files, const std::vector<TRenameStep>& steps,
                const std::vector<TJournalPlace>& places = {});
    // Opens a journal to append to, dropping a record cut short at its end.
    void Open(const QString& path);

    void AddPlace(qsizetype file, const QString& name);
    // Written at once (a kill keeps it, unlike a batch still pending) before
    // an empty placeholder is made at the name; Free when it could not be made.
    void Hold(const std::string& name);
    void Free(const std::string& name);
    // An undo starts: until its end record the journal is unfinished again.
    void UndoStarts() { FPending += "undo\n"; }
    // The run came to its end, cancelled or not; written and flushed at once.
    void End(bool cancelled);

    // Completed steps are kept and flushed in batches, not once per file.
    void StepDone(qsizetype step) { Record("done ", step); }
    void StepTakenBack(qsizetype step) { Record("back ", step); }
    // Writes what is pending and flushes it to the disk; 0 or an errno value.
    // A rename under way goes on when this fails: an undo finds each file by
    // its identity, the records only tell it where to look first.
    int Flush();
    void FlushOrThrow();
    bool IsOpen() const { return FFile.IsOpen(); }
    void Close() { FFile.Close(); }

private:
    void Record(const char* kind, qsizetype step);
    void AppendNow(const std::string& record);

    QString FPath;
    platform::DurableFile FFile;
    std::string FPending;
    int FPendingRecords = 0;
    std::chrono::steady_clock::time_point FLastFlush;
};
