// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// Lines grouped by a key (the live check's new names), each group in line
// order. Flat: an open-addressing table of group heads and links between the
// lines, so a million one-line groups cost no allocation each, and dropping
// them costs no walk over scattered nodes.
class TLineGroups {
public:
    // Forgets every group; keeps nothing of the old lines.
    void Clear();
    // Room for this many lines and groups, so that a full check grows nothing.
    void Reserve(qsizetype lines, qsizetype groups);

    // Puts a line into its key's group, in order. A line is in one group at a time.
    void Add(qsizetype line, const QString& key);
    // Takes a line out of its group (nothing when it is in none).
    void Remove(qsizetype line);

    // The first line of the key's group, or -1; Next gives the rest in order,
    // then -1.
    qsizetype First(const QString& key) const;
    qsizetype Next(qsizetype line) const { return FNext[std::size_t(line)]; }

private:
    static constexpr qsizetype kAbsent = -2;
    struct TSlot {
        qsizetype head = -1; // the group's first line; -1: a free slot
        size_t hash = 0;
    };

    std::size_t SlotOf(const QString& key, size_t hash) const;
    void Grow();
    void EraseSlot(std::size_t at);
    void EnsureLine(qsizetype line);

    std::vector<TSlot> FSlots; // a power of two long, at most half full
    qsizetype FGroups = 0;
    // Per line: its key, the next line of its group (-1 after the last), and
    // the one before (for the first line: the last line; kAbsent: in no group).
    std::vector<QString> FKeys;
    std::vector<qsizetype> FNext, FPrev;
};
