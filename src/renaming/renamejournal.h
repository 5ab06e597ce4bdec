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
// identity, old and new name, the steps of the plan and the steps done.

// Where the journal lives: $XDG_STATE_HOME/namorex/ (an absolute
// XDG_STATE_HOME only), else ~/.local/state/namorex/.
QString JournalDirectory();
QString JournalPath();

struct TJournalFile {
    platform::FileIdentity identity;
    QString oldName;
    QString newName;
};

struct TJournal {
    QString directory; // absolute, ending in "/"
    std::vector<TJournalFile> files;
    std::vector<TRenameStep> steps; // move = index into files
    std::vector<bool> done;         // by step: recorded as done and not taken back
    // Names a file may sit at besides its old and new one (temporary names of
    // the rename and of an undo), by file.
    std::vector<QStringList> places;
    // Names an empty placeholder was made at (or was about to be) and not
    // known to be taken by the file moved there.
    QStringList placeholders;
};

// Reads the journal; nothing when there is none. Throws NamorexError when it
// cannot be read or is not a journal.
std::optional<TJournal> ReadJournal(const QString& path);

// Writes a journal while a rename runs. Every failure to write throws
// NamorexError: a rename that cannot be recorded does not start.
class TJournalWriter {
public:
    // Writes the plan whole under a temporary name, flushes it and puts it in
    // place of the last journal, before anything is renamed.
    void Begin(const QString& path, const QString& directory,
               const std::vector<TJournalFile>& files, const std::vector<TRenameStep>& steps);
    // Opens an existing journal to add the places of an undo's temporary names.
    void Reopen(const QString& path);
    void AddPlace(qsizetype file, const QString& name);
    // Written at once (a kill keeps it, unlike a batch still pending) before
    // an empty placeholder is made at the name; Free when it could not be made.
    void Hold(const std::string& name);
    void Free(const std::string& name);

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
    [[noreturn]] void Fail(int error) const;

    QString FPath;
    platform::DurableFile FFile;
    std::string FPending;
    int FPendingRecords = 0;
    std::chrono::steady_clock::time_point FLastFlush;
};
