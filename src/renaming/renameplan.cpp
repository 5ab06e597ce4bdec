// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renameplan.h"

#include <QHash>

std::vector<TRenameStep> SequentialSteps(const std::vector<TMove>& moves) {
    std::vector<TRenameStep> steps;
    steps.reserve(moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i)
        steps.push_back({qsizetype(i), moves[i].from, moves[i].to, -1});
    return steps;
}

std::vector<TRenameStep> PlanRenames(const std::vector<TMove>& moves,
                                     const QString& temporaryPrefix) {
    const qsizetype count = qsizetype(moves.size());
    QHash<QString, qsizetype> byOldName;
    byOldName.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        byOldName.insert(moves[i].from, i);

    // With distinct old and distinct new names, each move waits for at most
    // one other (the holder of its new name) and is waited for by at most one:
    // the moves form simple chains and simple cycles.
    std::vector<qsizetype> holder(count, -1), waiter(count, -1);
    for (qsizetype i = 0; i < count; ++i) {
        const auto found = byOldName.constFind(moves[i].to);
        if (found != byOldName.cend() && found.value() != i) {
            holder[i] = found.value();
            waiter[found.value()] = i;
        }
    }

    std::vector<TRenameStep> steps;
    steps.reserve(moves.size());
    std::vector<bool> planned(count, false);
    std::vector<qsizetype> chain;
    // A chain starts at a move nobody waits for and ends at one whose new name
    // is free of moves: the end goes first.
    for (qsizetype head = 0; head < count; ++head) {
        if (waiter[head] != -1)
            continue;
        chain.clear();
        for (qsizetype i = head; i != -1; i = holder[i]) {
            chain.push_back(i);
            planned[i] = true;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            steps.push_back({*it, moves[*it].from, moves[*it].to, -1});
    }
    // What is left are cycles: one file steps aside, the rest follow as a
    // chain, and the first closes the cycle.
    int cycle = 0;
    for (qsizetype first = 0; first < count; ++first) {
        if (planned[first])
            continue;
        chain.clear();
        for (qsizetype i = first; !planned[i]; i = holder[i]) {
            chain.push_back(i);
            planned[i] = true;
        }
        const QString temporary = temporaryPrefix + QString::number(cycle);
        steps.push_back({first, moves[first].from, temporary, cycle});
        for (std::size_t k = chain.size() - 1; k >= 1; --k)
            steps.push_back({chain[k], moves[chain[k]].from, moves[chain[k]].to, cycle});
        steps.push_back({first, temporary, moves[first].to, cycle});
        ++cycle;
    }
    return steps;
}
