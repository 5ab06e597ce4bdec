// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "renaming/renamerun.h"
#include "renaming/renamesummary.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {
struct FileIdentity;
}

struct TRenameOptions {
    // The edit list as one plan: chains and shifts in the order that frees
    // each name first, cycles through a temporary name. Otherwise line after
    // line, each rename on its own.
    bool swapsAndShifts = false;
    // Where the run is recorded for an undo; empty: not recorded.
    QString journalPath;
    TRenameProgress progress;
    // Asked when the journal cannot be written: true renames all the same, unrecorded.
    std::function<bool()> renameWithoutJournal;
};

// Renames entry i of `current` in `directory` (empty or ending in "/") to new
// line i, with the extension of the current name appended unless
// extensionsShown. Entry i of `identities` (when given) is the file line i
// was listed with: a name that no longer is that file is refused. `current`
// follows the disk afterwards, whatever happened. Throws NamorexError only
// before anything is renamed (the folder cannot be opened, the journal cannot
// be written and renaming without it was not agreed to).
TRenameSummary RenameLines(const QString& directory, QStringList& current,
                           const std::vector<platform::FileIdentity>& identities,
                           const QStringList& newLines, bool extensionsShown,
                           const TRenameOptions& options);

// The directory as an absolute path ending in "/": empty is the current one.
QString AbsoluteDirectory(const QString& directory);

// A prefix for temporary names that nothing else uses: hidden, and random per run.
QString TemporaryPrefix();
