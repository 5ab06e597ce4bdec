// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/namesindex.h"

#include "text/casing.h"

#include <QHash>
#include <system_error>
#include <utility>

// Finds the line that holds a name through a linearly probed hash table, filled on a background
// thread. Start discards the index before it and launches Build; the first Get waits and takes the
// result, which HolderOf then only reads. Start, Drop and Get change shared members without a
// lock, so their calls must not overlap.
TNamesIndex TNamesIndex::Build(const QStringList& names, bool ignoresCase,
                               const std::atomic<bool>& stop) {
    TNamesIndex index;
    if (ignoresCase) {
        index.FKeys.reserve(names.size());
        for (const QString& name : names)
            index.FKeys.append(CaselessForm(name));
    } else {
        index.FKeys = names;
    }
    const QStringList& keys = index.FKeys;
    // A power of two, so that masking wraps a probe, and at least twice the key count: 100 names
    // get 256 slots. A free slot therefore always remains to end a probe for an absent key.
    std::size_t capacity = 16;
    while (capacity < std::size_t(keys.size()) * 2)
        capacity *= 2;
    index.FSlots.assign(capacity, 0);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Looked at once every 65536 names; a stopped build gives an empty index, not a partial
        // one.
        if ((i & 0xffff) == 0 && stop.load(std::memory_order_relaxed))
            return {};
        const size_t hash = qHash(keys[i]);
        for (std::size_t at = hash & (capacity - 1);; at = (at + 1) & (capacity - 1)) {
            quint64& slot = index.FSlots[at];
            // A name listed twice keeps its last line.
            if (slot == 0 || (TagOf(slot) == TagOf(hash) && keys[LineOf(slot)] == keys[i])) {
                slot = SlotFor(i, hash);
                break;
            }
        }
    }
    return index;
}

qsizetype TNamesIndex::HolderOf(const QString& key) const {
    if (FSlots.empty())
        return -1;
    const std::size_t mask = FSlots.size() - 1;
    const size_t hash = qHash(key);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const quint64 slot = FSlots[at];
        if (slot == 0)
            return -1;
        if (TagOf(slot) == TagOf(hash) && FKeys[LineOf(slot)] == key)
            return LineOf(slot);
    }
}

void TPendingNamesIndex::Start(const QStringList& names, bool ignoresCase) {
    Drop();
    FStarted = true;
    FStop = std::make_shared<std::atomic<bool>>(false);
    // The thread keeps its own share of the names and of the stop flag.
    auto build = [names, ignoresCase, stop = FStop] {
        return TNamesIndex::Build(names, ignoresCase, *stop);
    };
    try {
        FBuilding = std::async(std::launch::async, build);
    } catch (const std::system_error&) {
        FIndex = build();
    }
}

void TPendingNamesIndex::Drop() {
    // Set before the future is handed on, so that the wait for an unwanted build is short.
    if (FBuilding.valid())
        FStop->store(true, std::memory_order_relaxed);
    DisposeOf(std::move(FBuilding), std::exchange(FIndex, {}));
    FStop.reset();
    FStarted = false;
}

void TPendingNamesIndex::DisposeOf(std::future<TNamesIndex> building, TNamesIndex index) {
    if (!building.valid() && index.empty())
        return;
    if (FDisposing.valid())
        FDisposing.wait(); // one at a time
    auto dispose = [building = std::move(building), index = std::move(index)]() mutable {
        if (building.valid())
            building.wait();
        // Emptied here because the finished task's state may outlive the call, and would keep the
        // names with it.
        building = {};
        index = {};
    };
    try {
        FDisposing = std::async(std::launch::async, std::move(dispose));
    } catch (const std::system_error&) {
        dispose();
    }
}

const TNamesIndex& TPendingNamesIndex::Get() {
    // Taking the result leaves the future invalid, so later calls go straight to the stored index.
    if (FBuilding.valid())
        FIndex = FBuilding.get();
    return FIndex;
}
