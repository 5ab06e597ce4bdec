// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "renaming/renamerun.h"
#include "renaming/renamesummary.h"

#include <QString>

struct TUndoResult {
    bool nothingToUndo = false; // there was no journal
    QString directory;          // the directory undone: absolute, ending in "/"
    TRenameSummary summary;
};

// Renames every file of the journal's rename back to its old name, as one plan.
// Each file is found by its identity (device and inode) at the names it may
// have: a file that is not the one renamed is never touched. A complete undo
// removes the journal; otherwise it stays for another try. Throws NamorexError
// when the journal cannot be read or extended.
TUndoResult UndoLastRename(const QString& journalPath, const TRenameProgress& progress = {});
