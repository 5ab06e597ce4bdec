#pragma once

#include "renaming/renameplan.h"

#include <QString>
#include <functional>
#include <vector>

class TJournalWriter;

// Told after each file of a long run: files done of the total. Returning false
// asks the run to stop after the current file.
using TRenameProgress = std::function<bool(qsizetype done, qsizetype total)>;

// How one move ended.
struct TMoveOutcome {
    enum Kind { NotRun, Done, Failed, CycleUndone } kind = NotRun;
    int error = 0; // errno of a failed rename
};

struct TRunResult {
    std::vector<TMoveOutcome> outcomes; // by move
    std::vector<QString> positions;     // by move: the name the file has now
    bool cancelled = false;
};

// The one place where renaming/ renames an entry on disk: never replaces
// anything. Returns 0 or an errno value. When a case-only rename through a
// temporary name could not put the file back, *strandedName (if given) is the
// name the file has now.
int RenameEntry(const QString& oldPath, const QString& newPath, QString* strandedName = nullptr);

// Runs the steps in `directory` (empty or ending in "/"). A refused step fails
// its move and the run goes on; a refused step of a cycle takes back the
// cycle's steps done so far, so no file is left under a temporary name. A
// cancel is obeyed before the next step outside an open cycle. Each step done
// or taken back is recorded in the journal when one is given.
TRunResult RunSteps(const QString& directory, const std::vector<TMove>& moves,
                    const std::vector<TRenameStep>& steps, TJournalWriter* journal,
                    const TRenameProgress& progress);
