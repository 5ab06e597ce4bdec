// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/filehandling.h"
#include "platform/fileidentity.h"
#include "platform/filerename.h"
#include "renaming/renamecommand.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// What Select files reads from the window's controls.
struct TSelectOptions {
    QString directory;
    QString fileFilter = QStringLiteral("*");
    bool removeExtensions = true;
    bool sortOn = true;
    TSortKey sortKey = skName; // used when sortOn
    bool reverse = false;
    bool caseSensitive = false;
    bool showFiles = true;
    bool showDirectories = false;
    bool withoutAttributes = true;
    bool readOnly = false;
    bool hidden = false;
    bool archive = true;
    bool system = false;
};

// The names as listed, as they stand on disk now, and the mode of the edit list.
// Line i of the original names, entry i of the current names and line i of the
// edit list always denote the same file.
class TWorkingSet {
public:
    // Called with the edit list's new text once the names are in place, while
    // each entry's identity is still being read on other threads.
    using TShowListing = std::function<void(const QString& editText)>;

    // Lists the directory and replaces the whole set; on any error (thrown as
    // NamorexError) the set stays as it was. Returns the edit list's new text,
    // with every identity read.
    QString SelectFiles(const TSelectOptions& options, const TShowListing& show = {});

    // The edit list's text for the original names, with or without extensions;
    // records the extension mode.
    QString Revert(bool removeExtensions);

    // How the texts this set gives end their lines: CR LF unless told
    // otherwise.
    void SetLineBreak(QString lineBreak) { FLineBreak = std::move(lineBreak); }

    // Lists the directory again with the options of the last selection.
    QString Relist(const TShowListing& show = {});

    // Applies the edit list's text to the disk. Throws NamorexError for
    // "No files to rename", a count mismatch and a journal that cannot be
    // written; nothing is touched then.
    TRenameSummary Rename(const QString& editText, const TRenameOptions& options = {});

    const QString& directory() const { return FDirectory; }
    const QStringList& originalNames() const { return FOriginalNames; }
    const QString& pattern() const { return FPattern; }
    // The names the last listing left out, as they cannot stand on a line.
    const TLeftOut& leftOut() const { return FLeftOut; }
    bool hasSelection() const { return CurrentNames.has_value(); }
    const QStringList& currentNames() const;
    bool extensionsShown() const { return ExtensionsShown; }
    // Whether the listed folder's disk takes names that differ only in letter
    // case for one file; decided at each listing.
    bool ignoresCase() const { return FIgnoresCase; }
    // Entry i: the file line i was listed with (an empty identity when it
    // could not be read).
    const std::vector<platform::FileIdentity>& identities() const;
    // What line i's current name holds now: 0 the file listed on it, 1
    // nothing, 2 another file (a line without a recorded identity counts as 0).
    // May be asked from several threads at once.
    int ListedState(qsizetype line) const;
    // Changes whenever the current names or the extension mode may have changed.
    quint64 generation() const { return FGeneration; }

private:
    QString FLineBreak = QStringLiteral("\r\n");
    QString FDirectory;
    QString FPattern;
    TSelectOptions FLastOptions;
    QStringList FOriginalNames;
    TLeftOut FLeftOut;
    // Read while the listing is shown; whoever needs them waits for the rest.
    mutable std::future<std::vector<platform::FileIdentity>> FPendingIdentities;
    mutable std::vector<platform::FileIdentity> FIdentities;
    std::optional<QStringList> CurrentNames;
    bool ExtensionsShown = false;
    bool FIgnoresCase = false;
    quint64 FGeneration = 0;
    // The listed folder, opened once per generation for ListedState: the live
    // check asks for every line it looks at, and a folder opened per line
    // would cost the keystroke several system calls each.
    mutable std::unique_ptr<platform::RenameFolder> FLookupFolder;
    // Makes the folder and waits for the identities once per generation; after
    // that the threads asking read both without a lock, as nothing changes the
    // set while its lines are asked. Each set has its own, also after a move.
    struct TLookupGuard {
        TLookupGuard() = default;
        TLookupGuard(TLookupGuard&&) noexcept {}
        TLookupGuard& operator=(TLookupGuard&&) noexcept {
            readyFor.store(0);
            return *this;
        }
        std::mutex mutex;
        std::atomic<quint64> readyFor{0}; // the generation ready, plus one
    };
    mutable TLookupGuard FLookupGuard;
    const platform::RenameFolder& LookupFolder() const;
};
