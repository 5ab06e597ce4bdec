#include "listing/filehandling.h"

#include "listing/entrysort.h"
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

struct Listing {
    std::string buffer;
    std::vector<Entry> entries;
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

bool IsAscii(std::string_view text)
{
    unsigned char bits = 0;
    for (const char c : text)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

void AddEntry(Listing& listing, const platform::SearchRecord& record, const TSortSettings& settings)
{
    Entry entry{};
    entry.nameOffset = static_cast<std::uint32_t>(listing.buffer.size());
    entry.nameLength = static_cast<std::uint32_t>(record.name.size());
    entry.nameIsAscii = IsAscii(record.name);
    listing.buffer += record.name;
    switch (settings.key) {
    case skName:
    case skExtension: {
        entry.keyOffset = static_cast<std::uint32_t>(listing.buffer.size());
        AppendSortKey(record.name, settings, listing.buffer);
        entry.keyLength = static_cast<std::uint32_t>(listing.buffer.size()) - entry.keyOffset;
        const char* key = listing.buffer.data() + entry.keyOffset;
        entry.prefixHigh = BigEndianPrefix(key, entry.keyLength);
        entry.prefixLow = entry.keyLength > 8 ? BigEndianPrefix(key + 8, entry.keyLength - 8) : 0;
        break;
    }
    case skSize:
        entry.prefixHigh = record.size;
        break;
    case skTime: // signed: shift into unsigned order
        entry.prefixHigh = static_cast<std::uint32_t>(record.time) ^ 0x80000000u;
        break;
    case skNone:
        break;
    }
    listing.entries.push_back(entry);
}

Listing SearchAndFilter(const QString& pattern, const TListOptions& options)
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
    Listing listing;
    do {
        if (Accepted(record, mask, options))
            AddEntry(listing, record, settings);
    } while (search.Next(record));
    search.Close();

    if (options.sortKey != skNone) {
        SortEntries(listing.entries, listing.buffer);
        if (options.reverse)
            std::reverse(listing.entries.begin(), listing.entries.end());
    }
    return listing;
}

QString NameOf(const Listing& listing, const Entry& entry)
{
    const char* bytes = listing.buffer.data() + entry.nameOffset;
    const auto length = static_cast<qsizetype>(entry.nameLength);
    return entry.nameIsAscii ? QString::fromLatin1(bytes, length) : QString::fromUtf8(bytes, length);
}

} // namespace

QStringList ListDirectoryNames(const QString& pattern, const TListOptions& options)
{
    const Listing listing = SearchAndFilter(pattern, options);
    QStringList names;
    names.reserve(static_cast<qsizetype>(listing.entries.size()));
    for (const Entry& entry : listing.entries)
        names.append(NameOf(listing, entry));
    return names;
}

QString ListDirectory(const QString& pattern, const TListOptions& options)
{
    const Listing listing = SearchAndFilter(pattern, options);
    // One buffer for the whole text: UTF-8 never needs more UTF-16 units than bytes.
    QString text(static_cast<qsizetype>(listing.buffer.size() + 2 * listing.entries.size()),
                 Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    char16_t* const begin = out;
    for (const Entry& entry : listing.entries) {
        const char* bytes = listing.buffer.data() + entry.nameOffset;
        if (entry.nameIsAscii) {
            for (std::uint32_t i = 0; i < entry.nameLength; ++i)
                *out++ = static_cast<unsigned char>(bytes[i]);
        } else {
            const QString name = NameOf(listing, entry);
            std::copy_n(reinterpret_cast<const char16_t*>(name.constData()), name.size(), out);
            out += name.size();
        }
        *out++ = u'\r';
        *out++ = u'\n';
    }
    text.truncate(out - begin);
    return text;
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
