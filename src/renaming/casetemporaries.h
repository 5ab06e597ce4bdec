// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "renaming/renameplan.h"

#include <QHash>
#include <QString>
#include <vector>

namespace platform {
class RenameFolder;
}

// The moves of a run that change only a name's letter case. On a disk that
// ignores case such a move goes through a hidden temporary name; the names are
// known before the run, so the journal records them before they are used.
class TCaseTemporaries {
public:
    // The moves must outlive this.
    TCaseTemporaries(const std::vector<TMove>& moves, const QString& temporaryPrefix);

    // Visits each such move with its temporary name: visit(move, name).
    template <typename Visit> void ForEach(Visit&& visit) const {
        for (auto it = FByName.cbegin(); it != FByName.cend(); ++it)
            visit(it.value(), NameOf(it.value()));
    }
    // Has the folder take a move of these through its temporary name.
    void HookInto(platform::RenameFolder& folder) const;

private:
    QString NameOf(qsizetype move) const;

    const std::vector<TMove>& FMoves;
    QString FPrefix;
    QHash<QString, qsizetype> FByName; // old name -> move
};
