#include "listing/filehandling.h"

#include "listing/sortkeys.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <algorithm>
#include <vector>

TFoundFile::TFoundFile(const platform::SearchRecord& record)
    : time(record.time), size(record.size), attributes(record.attributes),
      name(QString::fromUtf8(record.name))
{
}

int CompareFoundFiles(const TFoundFile& a, const TFoundFile& b, const TSortSettings& settings)
{
    int result = 0;
    switch (settings.key) {
    case skName:
    case skExtension: {
        const std::string keyA = SortKeyOf(a.name.toStdString(), settings);
        const std::string keyB = SortKeyOf(b.name.toStdString(), settings);
        result = CompareSortKeys(keyA, keyB);
        break;
    }
    case skSize:
        result = a.size > b.size ? 1 : a.size < b.size ? -1 : 0;
        break;
    case skTime:
        result = a.time > b.time ? 1 : a.time < b.time ? -1 : 0;
        break;
    case skNone:
        break;
    }
    return settings.reverse ? -result : result;
}

namespace {

// An accepted entry, kept lean: the listing may hold a million of them.
struct Entry {
    std::string name;
    std::string key; // empty unless sorting by a string key
    std::uint64_t size;
    std::int32_t time;
};

bool Accepted(const platform::SearchRecord& record, std::uint32_t searchMask,
              const TListOptions& options)
{
    using namespace platform;
    if (options.showDirectories && (record.name == "." || record.name == ".."))
        return false;
    if (!(searchMask & faArchive) && (record.attributes & faArchive))
        return false;
    if (!options.showFiles && !(record.attributes & faDirectory))
        return false;
    if (!options.withoutAttributes &&
        !(record.attributes & (faReadOnly | faHidden | faSysFile | faArchive)))
        return false;
    // A line cannot carry a line break or bytes that are not text.
    return NameFitsOnALine(record.name);
}

std::vector<Entry> SearchAndFilter(const QString& pattern, const TListOptions& options)
{
    std::uint32_t mask = options.attributeMask;
    if (options.showDirectories)
        mask |= platform::faDirectory;
    platform::SearchNeeds needs;
    needs.readOnly = !options.withoutAttributes;
    needs.size = options.sortKey == skSize;
    needs.time = options.sortKey == skTime;

    platform::DirectorySearch search;
    platform::SearchRecord record;
    if (!search.First(pattern.toStdString(), mask, needs, record))
        throw NamorexError(QStringLiteral("Could not read directory ") + pattern);

    const TSortSettings settings{options.sortKey, options.reverse, options.caseSensitive};
    const bool stringKey = options.sortKey == skName || options.sortKey == skExtension;
    std::vector<Entry> entries;
    do {
        if (!Accepted(record, mask, options))
            continue;
        Entry entry{std::move(record.name), {}, record.size, record.time};
        if (stringKey)
            entry.key = SortKeyOf(entry.name, settings);
        entries.push_back(std::move(entry));
    } while (search.Next(record));
    search.Close();

    if (options.sortKey != skNone) {
        const int sign = options.reverse ? -1 : 1;
        auto less = [&](const Entry& a, const Entry& b) {
            int result = 0;
            if (stringKey)
                result = CompareSortKeys(a.key, b.key);
            else if (options.sortKey == skSize)
                result = a.size > b.size ? 1 : a.size < b.size ? -1 : 0;
            else
                result = a.time > b.time ? 1 : a.time < b.time ? -1 : 0;
            return sign * result < 0;
        };
        std::sort(entries.begin(), entries.end(), less);
    }
    return entries;
}

} // namespace

QStringList ListDirectoryNames(const QString& pattern, const TListOptions& options)
{
    std::vector<Entry> entries = SearchAndFilter(pattern, options);
    QStringList names;
    names.reserve(static_cast<qsizetype>(entries.size()));
    for (Entry& entry : entries) {
        names.append(QString::fromUtf8(entry.name));
        std::string().swap(entry.name);
    }
    return names;
}

QString ListDirectory(const QString& pattern, const TListOptions& options)
{
    return JoinTextLines(ListDirectoryNames(pattern, options));
}

QString FirstFilesOfDirectories(const QString& base, const QStringList& names)
{
    constexpr std::uint32_t mask = platform::faReadOnly | platform::faHidden | platform::faSysFile |
                                   platform::faVolumeID | platform::faArchive;
    QStringList lines;
    lines.reserve(names.size());
    platform::DirectorySearch search;
    platform::SearchRecord record;
    for (const QString& name : names) {
        // A name that is empty or leaves the directory names no folder of the listing.
        const bool usable = !name.isEmpty() && !name.contains(u'/');
        if (usable && search.First((base + name + QStringLiteral("/*.*")).toStdString(), mask, {}, record) &&
            NameFitsOnALine(record.name))
            lines.append(QString::fromUtf8(record.name));
        else
            lines.append(QString());
        search.Close();
    }
    return JoinTextLines(lines);
}
