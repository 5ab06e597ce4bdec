// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/casetemporaries.h"

#include "platform/filerename.h"
#include "renaming/renamerun.h"

// Picks out the moves that differ only in letter case, indexes them by old name, and gives the
// rename folder a callback that supplies a temporary name for each.
TCaseTemporaries::TCaseTemporaries(const std::vector<TMove>& moves, const QString& temporaryPrefix)
    : FMoves(moves), FPrefix(temporaryPrefix) {
    for (qsizetype m = 0; m < qsizetype(moves.size()); ++m)
        if (platform::CaseVariants(moves[std::size_t(m)].from.toStdString(),
                                   moves[std::size_t(m)].to.toStdString()))
            FByName.insert(moves[std::size_t(m)].from, m);
}

QString TCaseTemporaries::NameOf(qsizetype move) const {
    return CaseTemporary(FPrefix, move, FMoves[std::size_t(move)].from);
}

void TCaseTemporaries::HookInto(platform::RenameFolder& folder) const {
    // The callback keeps this object's address, so the object must outlive the folder's use of it.
    // Both names must match the recorded move; otherwise the answer is an empty string.
    folder.temporaryName = [this](const std::string& from, const std::string& to) {
        const qsizetype m = FByName.value(QString::fromStdString(from), -1);
        return m >= 0 && FMoves[std::size_t(m)].to == QString::fromStdString(to)
                   ? NameOf(m).toStdString()
                   : std::string();
    };
}
