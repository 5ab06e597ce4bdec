// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

// One file to move inside a directory: from its name now to its new name.
struct TMove {
    QString from;
    QString to;
};

// One rename of a plan. A cycle (a swap or longer) is a run of steps with the
// same cycle number: the first moves one file to a temporary name, the last
// moves it from there to its new name.
struct TRenameStep {
    qsizetype move = 0; // index into the moves
    QString from;
    QString to;
    int cycle = -1; // -1 outside a cycle
};

// The moves in the order given, one step each: each waits for nothing.
std::vector<TRenameStep> SequentialSteps(const std::vector<TMove>& moves);

// The moves as one plan: a move whose new name is the old name of another move
// runs after that one, so chains and shifts free each name before it is taken,
// and each cycle goes through a temporary name, temporaryPrefix + its number.
// The moves' old names must differ from each other, and so must their new
// names; no move may keep its name. A new name held by anything outside the
// moves is left for the rename to refuse.
std::vector<TRenameStep> PlanRenames(const std::vector<TMove>& moves,
                                     const QString& temporaryPrefix);
