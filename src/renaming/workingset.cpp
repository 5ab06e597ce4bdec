// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/workingset.h"

#include "listing/filehandling.h"
#include "platform/foldercase.h"
#include "renaming/namerules.h"
#include "text/names.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QCoreApplication>
#include <iterator>
#include <system_error>

namespace {

// Lists a directory, keeps the result as the working set and passes the edited names on for
// renaming. Names, identities and edited lines belong together by index alone, so they must keep
// the same order and count. SelectFiles starts reading the identities in the background and shows
// the text before they are in; whoever needs them waits in identities(). FGeneration goes up with
// each listing, revert and rename, which makes the next ListedState open its lookup folder afresh.
TListOptions ListOptionsOf(const TSelectOptions& options) {
    TListOptions list;
    list.sortKey = options.sortOn ? options.sortKey : skNone;
    list.reverse = options.reverse;
    list.caseSensitive = options.caseSensitive;
    list.showFiles = options.showFiles;
    list.showDirectories = options.showDirectories;
    list.withoutAttributes = options.withoutAttributes;
    list.attributeMask = (options.readOnly ? platform::faReadOnly : 0u) |
                         (options.hidden ? platform::faHidden : 0u) |
                         (options.system ? platform::faSysFile : 0u) |
                         (options.archive ? platform::faArchive : 0u);
    return list;
}

// Reads the identities on a thread of its own (which shares long lists with a
// few more), or here when no thread can be started. Each name is made in the
// system's form only as it is looked at: a million names are not held twice
// while the window fills its lists.
std::future<std::vector<platform::FileIdentity>> StartIdentityPass(std::string directory,
                                                                   QStringList names) {
    auto pass = [directory = std::move(directory), names = std::move(names)] {
        return platform::IdentitiesIn(directory, std::size_t(names.size()),
                                      [&names](std::size_t i, std::string& name) {
                                          AssignSystemName(names.at(qsizetype(i)), name);
                                      });
    };
    try {
        // The thread gets a copy of `pass`, so the directory and names are still here for the
        // fallback if no thread can be started. The launch policy matters too: a deferred call
        // would not begin until somebody waits for it.
        return std::async(std::launch::async, pass);
    } catch (const std::system_error&) {
        // The work is done at once and put into a future that is already ready, so the caller
        // handles both ways alike.
        std::promise<std::vector<platform::FileIdentity>> done;
        done.set_value(pass());
        return done.get_future();
    }
}

} // namespace

QString TWorkingSet::SelectFiles(const TSelectOptions& options, const TShowListing& show) {
    if (!options.showFiles && !options.showDirectories)
        throw NamorexError(QCoreApplication::translate(
            "TWorkingSet", "You have to select either files, directories or both in the filter."));
    QString directory = options.directory;
    // An empty directory stays empty, since a slash alone would mean the root; the calls below put
    // "./" or "." in its place.
    if (!directory.isEmpty() && !directory.endsWith(u'/'))
        directory += u'/';
    const QString pattern = directory + options.fileFilter;
    const TListOptions list = ListOptionsOf(options);
    // With no attribute ticked and files without attributes left out too, no entry could match.
    if (list.attributeMask == 0 && !options.withoutAttributes)
        throw NamorexError(QCoreApplication::translate(
            "TWorkingSet", "No files will be found because of too restrictive attribute filter"));

    TLeftOut leftOut;
    QStringList names = ListDirectoryNames(pattern, list, &leftOut);
    // Each line acts on the file listed on it, whatever has its name later.
    std::future<std::vector<platform::FileIdentity>> identityPass =
        StartIdentityPass(directory.isEmpty() ? std::string("./") : directory.toStdString(), names);
    const bool ignoresCase = platform::FolderIgnoresCase(
        directory.isEmpty() ? std::string(".") : directory.toStdString());

    // Only a successful listing replaces the working set.
    FDirectory = directory;
    FPattern = pattern;
    FLastOptions = options;
    // The identity pass was given a list of its own, so the names can be moved away while it runs.
    FOriginalNames = std::move(names);
    FLeftOut = leftOut;
    FIdentities.clear();
    FPendingIdentities = std::move(identityPass);
    FIgnoresCase = ignoresCase;
    // Must follow the assignment of FOriginalNames, from which Revert builds the text.
    QString editText = Revert(options.removeExtensions);
    if (!CurrentNames)
        CurrentNames.emplace();
    *CurrentNames = FOriginalNames;
    ++FGeneration;
    if (show)
        show(editText);
    identities(); // every identity is in before the listing counts as done
    return editText;
}

// The first call after a listing waits for the pass; get() leaves the future invalid, so later
// calls return the stored list. Threads that may run side by side must come through LookupFolder,
// which calls this under its mutex.
const std::vector<platform::FileIdentity>& TWorkingSet::identities() const {
    if (FPendingIdentities.valid())
        FIdentities = FPendingIdentities.get();
    return FIdentities;
}

QString TWorkingSet::Revert(bool removeExtensions) {
    // Rename hands this flag to RenameLines, so it has to match the text last given out.
    ExtensionsShown = !removeExtensions;
    ++FGeneration;
    if (!removeExtensions)
        return JoinTextLines(FOriginalNames, FLineBreak);
    return JoinTextParts(FOriginalNames, StemOf, FLineBreak);
}

// `options` in SelectFiles is then FLastOptions itself, so nothing there may change that field
// while the options are still being read.
QString TWorkingSet::Relist(const TShowListing& show) {
    return SelectFiles(FLastOptions, show);
}

TRenameSummary TWorkingSet::Rename(const QString& editText, const TRenameOptions& options) {
    if (FOriginalNames.isEmpty())
        throw NamorexError(QCoreApplication::translate("TWorkingSet", "No files to rename"));
    const QStringList newNames = SplitTextLines(editText);
    // Line n names file n, so one line too many or too few would shift names onto the wrong files.
    if (newNames.size() != FOriginalNames.size())
        throw NamorexError(LineCountReason(newNames.size(), FOriginalNames.size()));

    ++FGeneration;
    return RenameLines(FDirectory, *CurrentNames, identities(), newNames, ExtensionsShown, options);
}

const platform::RenameFolder& TWorkingSet::LookupFolder() const {
    // One more than the generation, so that a readyFor of 0 does not match even at generation 0.
    const quint64 ready = FGeneration + 1;
    if (FLookupGuard.readyFor.load(std::memory_order_acquire) == ready)
        return *FLookupFolder;
    const std::lock_guard lock(FLookupGuard.mutex);
    // Another thread may have opened the folder while this one waited for the mutex.
    if (FLookupGuard.readyFor.load(std::memory_order_relaxed) != ready) {
        identities();
        FLookupFolder = std::make_unique<platform::RenameFolder>();
        FLookupFolder->Open(FDirectory.toStdString()); // empty: the current folder
        // Stored last: a thread that reads this value with acquire also sees the opened folder and
        // the filled FIdentities.
        FLookupGuard.readyFor.store(ready, std::memory_order_release);
    }
    return *FLookupFolder;
}

// Gives 1 when the name is gone, 2 when another file has it, and 0 when it is still the listed
// file or nothing can be told, as for a line out of range or an unknown identity.
int TWorkingSet::ListedState(qsizetype line) const {
    if (!CurrentNames || line < 0 || line >= CurrentNames->size())
        return 0;
    const platform::RenameFolder& folder = LookupFolder();
    // Read directly, which works only after LookupFolder has brought the identities in.
    const std::vector<platform::FileIdentity>& listed = FIdentities;
    if (std::size_t(line) >= listed.size() || !platform::Known(listed[std::size_t(line)]))
        return 0;
    platform::FileIdentity now;
    if (!folder.IdentityOf((*CurrentNames)[line].toStdString(), now))
        return 1;
    return platform::SameFile(listed[std::size_t(line)], now) ? 0 : 2;
}

const QStringList& TWorkingSet::currentNames() const {
    static const QStringList none;
    return CurrentNames ? *CurrentNames : none;
}
