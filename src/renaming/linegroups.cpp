// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/linegroups.h"

#include <QHash>
#include <algorithm>
#include <utility>

// Groups line numbers by a key string. A hash table with linear probing holds each group's first
// line, and arrays indexed by line link its members in ascending order; Add and Remove keep the
// two in step, while First and Next read them. The first line's back link points to the group's
// last line, so adding lines in order needs no walk.
void TLineGroups::Clear() {
    // Given back, not kept: the next check may be of far fewer lines.
    std::vector<TSlot>().swap(FSlots);
    std::vector<QString>().swap(FKeys);
    std::vector<qsizetype>().swap(FNext);
    std::vector<qsizetype>().swap(FPrev);
    FGroups = 0;
}

void TLineGroups::Reserve(qsizetype lines, qsizetype groups) {
    if (lines > 0)
        EnsureLine(lines - 1);
    // Doubles from 16 until at least half the slots would be free: 100 groups need 200, which
    // gives 256. The power of two lets SlotOf use a mask.
    std::size_t capacity = 16;
    while (capacity < std::size_t(groups) * 2)
        capacity *= 2;
    if (capacity <= FSlots.size())
        return;
    // Only the heads move; the links between lines are untouched. The old heads all have different
    // keys, so SlotOf finds a free slot for each, and the stored hash saves computing it again.
    std::vector<TSlot> old = std::exchange(FSlots, std::vector<TSlot>(capacity));
    for (const TSlot& slot : old)
        if (slot.head >= 0)
            FSlots[SlotOf(FKeys[std::size_t(slot.head)], slot.hash)] = slot;
}

void TLineGroups::EnsureLine(qsizetype line) {
    const std::size_t needed = std::size_t(line) + 1;
    if (needed <= FNext.size())
        return;
    FKeys.resize(needed);
    FNext.resize(needed, -1);
    FPrev.resize(needed, kAbsent);
}

// Returns the key's slot, or the free slot where it would go. The loop ends only because a slot is
// always free, and the table must not be empty.
std::size_t TLineGroups::SlotOf(const QString& key, size_t hash) const {
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const TSlot& slot = FSlots[at];
        if (slot.head < 0 || (slot.hash == hash && FKeys[std::size_t(slot.head)] == key))
            return at;
    }
}

void TLineGroups::Grow() {
    // Asking for as many groups as there are slots doubles the table: 16 becomes 32. An empty
    // table starts at 16.
    Reserve(0, std::max<qsizetype>(8, qsizetype(FSlots.size())));
}

void TLineGroups::EraseSlot(std::size_t at) {
    // Linear probing without tombstones: a later entry of the same probe run
    // moves back into the hole, unless its own home lies after the hole.
    const std::size_t mask = FSlots.size() - 1;
    std::size_t hole = at;
    for (std::size_t next = (hole + 1) & mask; FSlots[next].head >= 0; next = (next + 1) & mask) {
        const std::size_t home = FSlots[next].hash & mask;
        // The two forms handle a run that wraps round the end. With 8 slots, hole 6 and next 1, an
        // entry with home 7 stays, while one with home 6 moves, as its search would stop at the
        // hole.
        const bool staysPut =
            hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (staysPut)
            continue;
        FSlots[hole] = FSlots[next];
        hole = next;
    }
    FSlots[hole] = TSlot{};
}

void TLineGroups::Add(qsizetype line, const QString& key) {
    EnsureLine(line);
    const std::size_t l = std::size_t(line);
    if (FPrev[l] != kAbsent)
        Remove(line);
    // Must come before the slot is looked up, since growing moves the slots. With 16 slots the
    // ninth group triggers it, 18 being over 16.
    if (std::size_t(FGroups + 1) * 2 > FSlots.size())
        Grow();
    const size_t hash = qHash(key);
    FKeys[l] = key;
    TSlot& slot = FSlots[SlotOf(key, hash)];
    if (slot.head < 0) {
        slot = {line, hash};
        FNext[l] = -1;
        FPrev[l] = line; // alone: its own last line
        ++FGroups;
        return;
    }
    const qsizetype head = slot.head;
    if (line < head) {
        FNext[l] = head;
        FPrev[l] = FPrev[std::size_t(head)];
        FPrev[std::size_t(head)] = line;
        slot.head = line;
        return;
    }
    // From the last line back: a full check adds its lines in order, so the
    // place is found at once.
    qsizetype before = FPrev[std::size_t(head)];
    // Stops at the head at the latest, which is below the line here. Adding 7 to 2, 5, 9 steps
    // back from 9 to 5 and links 7 between them.
    while (before > line)
        before = FPrev[std::size_t(before)];
    const qsizetype after = FNext[std::size_t(before)];
    FNext[std::size_t(before)] = line;
    FPrev[l] = before;
    FNext[l] = after;
    FPrev[std::size_t(after < 0 ? head : after)] = line;
}

void TLineGroups::Remove(qsizetype line) {
    const std::size_t l = std::size_t(line);
    if (line < 0 || l >= FPrev.size() || FPrev[l] == kAbsent)
        return;
    const std::size_t at = SlotOf(FKeys[l], qHash(FKeys[l]));
    const qsizetype head = FSlots[at].head;
    const qsizetype before = FPrev[l], after = FNext[l];
    if (line == head) {
        if (after < 0) {
            EraseSlot(at);
            --FGroups;
        } else {
            // With two lines in the group, this makes the remaining one its own last line, as Add
            // does for a single line.
            FPrev[std::size_t(after)] = before; // the group's last line
            FSlots[at].head = after;
        }
    } else {
        FNext[std::size_t(before)] = after;
        FPrev[std::size_t(after < 0 ? head : after)] = before;
    }
    FKeys[l] = QString();
    FNext[l] = -1;
    FPrev[l] = kAbsent;
}

qsizetype TLineGroups::First(const QString& key) const {
    // The table may have no slots yet, and SlotOf cannot search an empty one.
    if (FGroups == 0)
        return -1;
    return FSlots[SlotOf(key, qHash(key))].head;
}
