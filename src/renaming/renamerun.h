// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/fileidentity.h"
#include "renaming/renameplan.h"

#include <QString>
#include <functional>
#include <vector>

class TJournalWriter;
namespace platform {
class RenameFolder;
}

// Told after each file of a long run: files done of the total. Returning false
// asks the run to stop after the current file.
using TRenameProgress = std::function<bool(qsizetype done, qsizetype total)>;

// How one move ended.
struct TMoveOutcome {
    // Replaced: another file has the old name now; it was left alone.
    enum Kind { NotRun, Done, Failed, CycleUndone, Replaced } kind = NotRun;
    int error = 0; // errno of a failed rename
};

struct TRunResult {
    std::vector<TMoveOutcome> outcomes; // by move
    std::vector<QString> positions;     // by move: the name the file has now
    bool cancelled = false;
};

// Runs the steps in the open folder. Before a move's first step its old name
// must still be the file of identities[move] (when given and known): a file
// that is gone fails with ENOENT, another file under that name is left alone
// (Replaced). A refused step fails
// its move and the run goes on; a refused step of a cycle takes back the
// cycle's steps done so far, so no file is left under a temporary name. A
// cancel is obeyed before the next step outside an open cycle. Each step done
// or taken back is recorded in the journal when one is given.
TRunResult RunSteps(platform::RenameFolder& folder, const std::vector<TMove>& moves,
                    const std::vector<TRenameStep>& steps,
                    const std::vector<platform::FileIdentity>& identities, TJournalWriter* journal,
                    const TRenameProgress& progress);

// The hidden temporary name a change of letter case alone goes through, for
// the move with this index from the name `from`: recorded in the journal
// before the run. It keeps the name's extension, so a file left there still
// shows its type.
QString CaseTemporary(const QString& temporaryPrefix, qsizetype move, const QString& from);
