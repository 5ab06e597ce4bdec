// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/namesindex.h"

#include "text/casing.h"

#include <QHash>
#include <system_error>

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
    std::size_t capacity = 16;
    while (capacity < std::size_t(keys.size()) * 2)
        capacity *= 2;
    index.FSlots.assign(capacity, 0);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if ((i & 0xffff) == 0 && stop.load(std::memory_order_relaxed))
            return {};
        for (std::size_t at = qHash(keys[i]) & (capacity - 1);; at = (at + 1) & (capacity - 1)) {
            quint32& slot = index.FSlots[at];
            // A name listed twice keeps its last line.
            if (slot == 0 || keys[slot - 1] == keys[i]) {
                slot = quint32(i + 1);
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
    for (std::size_t at = qHash(key) & mask;; at = (at + 1) & mask) {
        const quint32 slot = FSlots[at];
        if (slot == 0)
            return -1;
        if (FKeys[slot - 1] == key)
            return qsizetype(slot) - 1;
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
    if (FBuilding.valid()) {
        FStop->store(true, std::memory_order_relaxed);
        FBuilding.wait();
        FBuilding = {};
    }
    FIndex = {};
    FStop.reset();
    FStarted = false;
}

const TNamesIndex& TPendingNamesIndex::Get() {
    if (FBuilding.valid())
        FIndex = FBuilding.get();
    return FIndex;
}
