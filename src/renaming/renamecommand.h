#pragma once

#include "renaming/renamerun.h"
#include "renaming/renamesummary.h"

#include <QString>
#include <QStringList>

struct TRenameOptions {
    // The edit list as one plan: chains and shifts in the order that frees
    // each name first, cycles through a temporary name. Otherwise line after
    // line, each rename on its own.
    bool swapsAndShifts = false;
    // Where the run is recorded for an undo; empty: not recorded.
    QString journalPath;
    TRenameProgress progress;
};

// Renames entry i of `current` in `directory` (empty or ending in "/") to new
// line i, with the extension of the current name appended unless
// extensionsShown. `current` follows the disk afterwards, whatever happened.
// Throws NamorexError only before anything is renamed (the journal cannot be
// written).
TRenameSummary RenameLines(const QString& directory, QStringList& current,
                           const QStringList& newLines, bool extensionsShown,
                           const TRenameOptions& options);

// The directory as an absolute path ending in "/": empty is the current one.
QString AbsoluteDirectory(const QString& directory);

// A prefix for temporary names that nothing else uses: hidden, and random per run.
QString TemporaryPrefix();
