#include "renaming/workingset.h"

#include "listing/filehandling.h"
#include "platform/filerename.h"
#include "renaming/newname.h"
#include "text/namorexerror.h"
#include "text/names.h"
#include "text/textlines.h"

#include <QCoreApplication>
#include <iterator>


namespace {

TListOptions ListOptionsOf(const TSelectOptions& options)
{
    static constexpr TSortKey keys[] = {skName, skExtension, skSize, skTime, skNatural};
    TListOptions list;
    list.sortKey = options.sortOn && options.sortIndex >= 0 && options.sortIndex < int(std::size(keys))
                       ? keys[options.sortIndex]
                       : skNone;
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

} // namespace

QString TWorkingSet::SelectFiles(const TSelectOptions& options)
{
    if (!options.showFiles && !options.showDirectories)
        throw NamorexError(QCoreApplication::translate(
            "TWorkingSet", "You have to select either files, directories or both in the filter."));
    QString directory = options.directory;
    if (!directory.isEmpty() && !directory.endsWith(u'/'))
        directory += u'/';
    const QString pattern = directory + options.fileFilter;
    const TListOptions list = ListOptionsOf(options);
    if (list.attributeMask == 0 && !options.withoutAttributes)
        throw NamorexError(QCoreApplication::translate(
            "TWorkingSet", "No files will be found because of too restrictive attribute filter"));

    QStringList names = ListDirectoryNames(pattern, list);

    // Only a successful listing replaces the working set.
    FDirectory = directory;
    FPattern = pattern;
    FOriginalNames = std::move(names);
    QString editText = Revert(options.removeExtensions);
    if (!CurrentNames)
        CurrentNames.emplace();
    *CurrentNames = FOriginalNames;
    return editText;
}

QString TWorkingSet::Revert(bool removeExtensions)
{
    ExtensionsShown = !removeExtensions;
    if (!removeExtensions)
        return JoinTextLines(FOriginalNames);
    QStringList lines;
    lines.reserve(FOriginalNames.size());
    for (const QString& name : FOriginalNames)
        lines.append(RemoveExtension(name));
    return JoinTextLines(lines);
}

TRenameSummary TWorkingSet::Rename(const QString& editText)
{
    if (FOriginalNames.isEmpty())
        throw NamorexError(QCoreApplication::translate("TWorkingSet", "No files to rename"));
    const QStringList newNames = SplitTextLines(editText);
    if (newNames.size() != FOriginalNames.size())
        throw NamorexError(
            QCoreApplication::translate(
                "TWorkingSet", "Number of filenames (%1) is not equal to the original number (%2)")
                .arg(newNames.size())
                .arg(FOriginalNames.size()));

    TRenameSummary summary;
    bool attempted = false;
    QStringList& current = *CurrentNames;
    for (qsizetype i = 0; i < newNames.size(); ++i) {
        const QString oldPath = FDirectory + current[i];
        if (newNames[i].isEmpty()) {
            summary.problems.append(
                QCoreApplication::translate("TWorkingSet", "No new name given for %1")
                    .arg(oldPath));
            continue;
        }
        QString newName = newNames[i];
        if (!ExtensionsShown)
            newName += ExtensionOf(current[i]);
        const QString newPath = FDirectory + newName;
        if (oldPath == newPath)
            continue;
        attempted = true;
        // A name that would leave the directory is refused like any failed rename.
        std::string stranded;
        const bool renamed = IsPlainEntryName(newName) &&
                             platform::RenameNoReplace(oldPath.toStdString(), newPath.toStdString(),
                                                       &stranded) == 0;
        if (renamed) {
            current[i] = newName;
        } else if (!stranded.empty()) {
            // The file could not be put back: it keeps the temporary name, and the user is told so.
            const QString strandedPath = QString::fromStdString(stranded);
            current[i] = strandedPath.mid(strandedPath.lastIndexOf(u'/') + 1);
            summary.problems.append(
                QCoreApplication::translate("TWorkingSet", "Failed renaming %1 to %2; the file is now %3")
                    .arg(oldPath, newName, strandedPath));
        } else {
            summary.problems.append(
                QCoreApplication::translate("TWorkingSet", "Failed renaming %1 to %2")
                    .arg(oldPath, newName));
        }
    }

    if (!summary.problems.isEmpty()) {
        summary.kind = TRenameSummary::Problems;
        summary.message = QCoreApplication::translate("TWorkingSet", "Errors occurred:") +
                          QStringLiteral("\r\r") + JoinTextLines(summary.problems);
    } else if (attempted) {
        summary.kind = TRenameSummary::Renamed;
        summary.message = QCoreApplication::translate("TWorkingSet", "Rename successful");
    } else {
        summary.kind = TRenameSummary::NothingChanged;
        summary.message = QCoreApplication::translate("TWorkingSet", "Everything's the same");
    }
    return summary;
}

QString TWorkingSet::originalText() const { return JoinTextLines(FOriginalNames); }

const QStringList& TWorkingSet::currentNames() const
{
    static const QStringList none;
    return CurrentNames ? *CurrentNames : none;
}
