// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

// The current names by key, for the live check: which line holds a name.
// Line + 1 in an open-addressing table (0 is a free slot), probed from the
// key's hash; a table of nodes would cost an allocation per name. Each slot
// keeps the top half of its key's hash too, so that a probe past other names
// seldom reads their text (at a million names, a cache miss each).
class TNamesIndex {
public:
    // The keys are the names themselves, or their caseless forms.
    static TNamesIndex Build(const QStringList& names, bool ignoresCase,
                             const std::atomic<bool>& stop);
    // The line whose key this is, or -1 (of a key listed twice, the last line).
    qsizetype HolderOf(const QString& key) const;
    bool empty() const { return FSlots.empty() && FKeys.isEmpty(); }

private:
    static quint32 TagOf(quint64 slotOrHash) { return quint32(slotOrHash >> 32); }
    static qsizetype LineOf(quint64 slot) { return qsizetype(quint32(slot)) - 1; }
    static quint64 SlotFor(qsizetype line, size_t hash) {
        return (quint64(TagOf(hash)) << 32) | quint32(line + 1);
    }

    QStringList FKeys;
    std::vector<quint64> FSlots;
};

// An index being built on a thread of its own, so that a listing is shown
// without waiting for it; the first question waits for the rest.
class TPendingNamesIndex {
public:
    TPendingNamesIndex() = default;
    TPendingNamesIndex(const TPendingNamesIndex&) = delete;
    TPendingNamesIndex& operator=(const TPendingNamesIndex&) = delete;
    ~TPendingNamesIndex() { Drop(); }

    // Starts over for these names (built here when no thread can be started).
    void Start(const QStringList& names, bool ignoresCase);
    // Stops a build under way and forgets the index.
    void Drop();
    bool started() const { return FStarted; }
    // The index, waited for if need be; empty when none was started.
    const TNamesIndex& Get();

private:
    // Frees an index no longer wanted, and waits for its build, on a thread:
    // it may hold the last share of a whole listing's names.
    void DisposeOf(std::future<TNamesIndex> building, TNamesIndex index);

    bool FStarted = false;
    std::shared_ptr<std::atomic<bool>> FStop;
    std::future<TNamesIndex> FBuilding;
    TNamesIndex FIndex;
    std::future<void> FDisposing; // waited for when it ends, as for a build
};
