// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/filehandling.h"

#include "listing/entrysort.h"
#include "listing/naturalkey.h"
#include "listing/sortkeys.h"
#include "platform/parallelruns.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <vector>

TFoundFile::TFoundFile(const platform::SearchRecord& record)
    : time(record.time), fullTime(record.fullTime), size(record.size),
      attributes(record.attributes), name(QString::fromUtf8(record.name)) {}

namespace {

int Sign(int value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

// The order of names equal by the sort key: the name sort with the same case
// rule, then the bytes, so that the order never depends on the folder's.
int CompareTiedNames(std::string_view a, std::string_view b, const TSortSettings& settings) {
    if (settings.key != skName) {
        const TSortSettings byName{skName, false, settings.caseSensitive};
        const int result = CompareSortKeys(SortKeyOf(a, byName), SortKeyOf(b, byName));
        if (result != 0)
            return result;
    }
    return Sign(a.compare(b));
}

} // namespace

int CompareFoundFiles(const TFoundFile& a, const TFoundFile& b, const TSortSettings& settings) {
    int result = 0;
    switch (settings.key) {
    case skName:
    case skExtension: {
        const std::string keyA = SortKeyOf(a.name.toStdString(), settings);
        const std::string keyB = SortKeyOf(b.name.toStdString(), settings);
        result = CompareSortKeys(keyA, keyB);
        break;
    }
    case skNatural:
        result = CompareSortKeys(NaturalSortKeyOf(a.name.toStdString(), settings.caseSensitive),
                                 NaturalSortKeyOf(b.name.toStdString(), settings.caseSensitive));
        break;
    case skSize:
        result = a.size > b.size ? 1 : a.size < b.size ? -1 : 0;
        break;
    case skTime:
        result = a.fullTime > b.fullTime ? 1 : a.fullTime < b.fullTime ? -1 : 0;
        break;
    case skNone:
        return 0; // the folder's own order
    }
    if (result == 0)
        result = CompareTiedNames(a.name.toStdString(), b.name.toStdString(), settings);
    return settings.reverse ? -result : result;
}

namespace {

struct Listing {
    std::string buffer;
    std::vector<Entry> entries;
    std::string key; // scratch for keys that need the Unicode rules
    TNaturalKeyScratch natural;
    TLeftOut leftOut;
};

bool Accepted(const platform::SearchRecord& record, std::uint32_t searchMask,
              const TListOptions& options) {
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
    return true;
}

struct AsciiScan {
    bool ascii;
    bool lineBreak; // CR or LF; only meaningful for ASCII text
};

constexpr std::uint64_t EveryByte = 0x0101010101010101ull;

std::uint64_t LoadWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Nonzero when some byte of the word equals the given one.
std::uint64_t HasByte(std::uint64_t word, unsigned char byte) {
    const std::uint64_t zeroWhereEqual = word ^ (EveryByte * byte);
    return (zeroWhereEqual - EveryByte) & ~zeroWhereEqual & (EveryByte * 0x80);
}

// Looks at a name eight bytes at a time (the last word overlapping the one before).
AsciiScan ScanAscii(std::string_view text) {
    const char* bytes = text.data();
    const std::size_t size = text.size();
    if (size < 8) {
        unsigned char bits = 0;
        bool lineBreak = false;
        for (const char c : text) {
            bits |= static_cast<unsigned char>(c);
            lineBreak |= c == '\r' || c == '\n';
        }
        return {bits < 0x80, lineBreak};
    }
    std::uint64_t bits = 0, lineBreaks = 0;
    const auto look = [&](std::uint64_t word) {
        bits |= word;
        lineBreaks |= HasByte(word, '\r') | HasByte(word, '\n');
    };
    for (std::size_t i = 0; i + 8 <= size; i += 8)
        look(LoadWord(bytes + i));
    look(LoadWord(bytes + size - 8));
    return {(bits & (EveryByte * 0x80)) == 0, lineBreaks != 0};
}

// Upper-cases a..z in eight bytes at once; every byte must be below 0x80.
std::uint64_t UpperCaseAsciiWord(std::uint64_t word) {
    const std::uint64_t fromA = word + EveryByte * (0x80 - 'a');
    const std::uint64_t beyondZ = word + EveryByte * (0x80 - 'z' - 1);
    const std::uint64_t lowerCase = fromA & ~beyondZ & (EveryByte * 0x80);
    return word ^ (lowerCase >> 2);
}

// The first 16 key bytes as the entry's two big-endian prefix words, zero-padded.
void SetKeyPrefix(Entry& entry, std::string_view key, bool upperCaseAscii) {
    char head[16] = {};
    if (!key.empty()) // an empty key may have no bytes at all to point to
        std::memcpy(head, key.data(), std::min<std::size_t>(key.size(), 16));
    std::uint64_t high = 0, low = 0;
    std::memcpy(&high, head, 8);
    std::memcpy(&low, head + 8, 8);
    if (upperCaseAscii) {
        high = UpperCaseAsciiWord(high);
        low = UpperCaseAsciiWord(low);
    }
    entry.prefixHigh = BigEndianWord(high);
    entry.prefixLow = BigEndianWord(low);
    entry.keyLength = static_cast<std::uint16_t>(key.size());
}

// Sets the entry's key; a key longer than 16 bytes that is not the name's own
// ending goes to the buffer right after the name, which must be the last thing
// written there.
void SetNameKey(Listing& listing, Entry& entry, std::string_view name,
                const TSortSettings& settings) {
    std::string_view part = name;
    if (settings.key == skExtension) {
        const std::size_t dot = name.rfind('.');
        part = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    }
    std::string& buffer = listing.buffer;
    if (entry.nameIsAscii || settings.caseSensitive) {
        // The key is the part itself, or the part with a..z upper-cased.
        const bool upperCase = !settings.caseSensitive;
        SetKeyPrefix(entry, part, upperCase);
        if (part.size() <= 16)
            return;
        if (!upperCase) {
            entry.keyTailInName = true;
            return;
        }
        AppendSortKey(part.substr(16), TSortSettings{skName, false, false}, buffer);
        return;
    }
    // Other letters upper-case by the Unicode rules.
    listing.key.clear();
    AppendSortKey(name, settings, listing.key);
    SetKeyPrefix(entry, listing.key, false);
    if (listing.key.size() > 16)
        buffer.append(listing.key, 16);
}

// The natural key, written after the name in the buffer; its first 16 bytes
// move into the entry, the rest stays as its tail.
void SetNaturalKey(Listing& listing, Entry& entry, std::string_view name, bool caseSensitive) {
    std::string& buffer = listing.buffer;
    const std::size_t start = buffer.size();
    AppendNaturalSortKey(name, caseSensitive, buffer, listing.natural);
    const std::string_view key(buffer.data() + start, buffer.size() - start);
    SetKeyPrefix(entry, key, false);
    buffer.erase(start, std::min<std::size_t>(key.size(), 16));
}

// Adds an accepted entry unless its name cannot stand on a line of its own
// (a line break, or bytes that are not text).
void AddEntry(Listing& listing, const platform::SearchRecord& record,
              const TSortSettings& settings) {
    const std::string_view name = record.name;
    const AsciiScan scan = ScanAscii(name);
    const TNameFit fit =
        scan.ascii ? (scan.lineBreak ? TNameFit::LineBreak : TNameFit::Fits) : NameFitOf(name);
    if (fit != TNameFit::Fits) {
        ++(fit == TNameFit::NotText ? listing.leftOut.notText : listing.leftOut.lineBreak);
        return;
    }
    const bool ascii = scan.ascii;

    Entry entry{};
    entry.nameOffset = static_cast<std::uint32_t>(listing.buffer.size());
    entry.nameLength = static_cast<std::uint16_t>(name.size());
    entry.nameIsAscii = ascii;
    listing.buffer += name;
    switch (settings.key) {
    case skName:
    case skExtension:
        SetNameKey(listing, entry, name, settings);
        break;
    case skNatural:
        SetNaturalKey(listing, entry, name, settings.caseSensitive);
        break;
    case skSize:
        entry.prefixHigh = record.size;
        break;
    case skTime: // the full time, not the packed one; signed: shift into unsigned order
        entry.prefixHigh = static_cast<std::uint64_t>(record.fullTime) ^ (std::uint64_t(1) << 63);
        break;
    case skNone:
        break;
    }
    listing.entries.push_back(entry);
}

std::string_view NameBytes(const std::string& buffer, const Entry& entry) {
    return std::string_view(buffer.data() + entry.nameOffset, entry.nameLength);
}

// Puts each run of entries equal by the key in name order (see CompareTiedNames).
void BreakTies(std::vector<Entry>& entries, const std::string& buffer,
               const TSortSettings& settings) {
    const TSortSettings byName{skName, false, settings.caseSensitive};
    std::vector<std::pair<std::string, Entry>> keyed;
    for (std::size_t start = 0; start < entries.size();) {
        std::size_t end = start + 1;
        while (end < entries.size() && CompareEntries(entries[start], entries[end], buffer) == 0)
            ++end;
        const auto first = entries.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = entries.begin() + static_cast<std::ptrdiff_t>(end);
        if (end - start < 2) {
            start = end;
            continue;
        }
        if (settings.key == skName) {
            // Equal name keys: only the bytes are left to tell them apart.
            std::sort(first, last, [&](const Entry& a, const Entry& b) {
                return NameBytes(buffer, a) < NameBytes(buffer, b);
            });
        } else {
            keyed.clear();
            for (auto e = first; e != last; ++e)
                keyed.emplace_back(SortKeyOf(NameBytes(buffer, *e), byName), *e);
            std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
                if (a.first != b.first)
                    return a.first < b.first; // as unsigned bytes, like CompareSortKeys
                return NameBytes(buffer, a.second) < NameBytes(buffer, b.second);
            });
            for (std::size_t i = 0; i < keyed.size(); ++i)
                first[static_cast<std::ptrdiff_t>(i)] = keyed[i].second;
        }
        start = end;
    }
}

Listing SearchAndFilter(const QString& pattern, const TListOptions& options) {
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
        throw NamorexError(
            QCoreApplication::translate("TFileHandling", "Could not read directory %1")
                .arg(pattern));

    const TSortSettings settings{options.sortKey, options.reverse, options.caseSensitive};
    Listing listing;
    do {
        if (Accepted(record, mask, options))
            AddEntry(listing, record, settings);
    } while (search.Next(record));
    search.Close();

    if (options.sortKey != skNone) {
        SortEntries(listing.entries, listing.buffer);
        BreakTies(listing.entries, listing.buffer, settings);
        if (options.reverse)
            std::reverse(listing.entries.begin(), listing.entries.end());
    }
    return listing;
}

QString NameOf(const Listing& listing, const Entry& entry) {
    const char* bytes = listing.buffer.data() + entry.nameOffset;
    const auto length = static_cast<qsizetype>(entry.nameLength);
    return entry.nameIsAscii ? QString::fromLatin1(bytes, length)
                             : QString::fromUtf8(bytes, length);
}

} // namespace

QStringList ListDirectoryNames(const QString& pattern, const TListOptions& options,
                               TLeftOut* leftOut) {
    const Listing listing = SearchAndFilter(pattern, options);
    if (leftOut)
        *leftOut = listing.leftOut;
    // Each name is made on one of a few threads: most of the cost is
    // allocating the strings, which the threads do side by side.
    constexpr std::size_t kNamesPerThread = 16384;
    constexpr std::size_t kMostThreads = 4;
    QStringList names(static_cast<qsizetype>(listing.entries.size()));
    QString* const made = names.data();
    platform::ForEachRun(listing.entries.size(), kNamesPerThread, kMostThreads,
                         [&](std::size_t begin, std::size_t end) {
                             for (std::size_t i = begin; i < end; ++i)
                                 made[i] = NameOf(listing, listing.entries[i]);
                         });
    return names;
}

namespace {

// The first file of a folder by the listing's name sort (case-insensitive;
// names equal there by their bytes), among those the user sees (not hidden:
// no leading dot, no hidden attribute) and that can stand on a line.
QString FirstFileOf(platform::DirectorySearch& search, const QString& folder) {
    constexpr std::uint32_t mask = platform::faReadOnly | platform::faHidden | platform::faSysFile |
                                   platform::faVolumeID | platform::faArchive;
    const TSortSettings byName{skName, false, false};
    platform::SearchRecord record;
    std::string first, firstKey, key;
    bool found = false;
    if (search.First((folder + QStringLiteral("/*.*")).toStdString(), mask, {}, record)) {
        do {
            if (record.name.starts_with('.') || (record.attributes & platform::faHidden) ||
                !NameFitsOnALine(record.name))
                continue;
            key.clear();
            AppendSortKey(record.name, byName, key);
            const int order = CompareSortKeys(key, firstKey);
            if (!found || order < 0 || (order == 0 && record.name < first)) {
                first = record.name;
                firstKey.swap(key);
                found = true;
            }
        } while (search.Next(record));
    }
    search.Close();
    return found ? QString::fromStdString(first) : QString();
}

} // namespace

QString LeftOutNote(const TLeftOut& leftOut) {
    if (leftOut.total() == 0)
        return {};
    QString why;
    if (leftOut.notText > 0 && leftOut.lineBreak > 0)
        why = QCoreApplication::translate("TFileHandling",
                                          "%1 not valid UTF-8, %2 holding a line break")
                  .arg(leftOut.notText)
                  .arg(leftOut.lineBreak);
    else if (leftOut.notText > 0)
        why = QCoreApplication::translate("TFileHandling", "not valid UTF-8");
    else
        why = QCoreApplication::translate("TFileHandling", "holding a line break");
    const QString count = leftOut.total() == 1
                              ? QCoreApplication::translate("TFileHandling", "1 name left out")
                              : QCoreApplication::translate("TFileHandling", "%1 names left out")
                                    .arg(leftOut.total());
    return QStringLiteral("%1 (%2)").arg(count, why);
}

QString FirstFilesOfDirectories(const QString& base, const QStringList& names) {
    QStringList lines;
    lines.reserve(names.size());
    platform::DirectorySearch search;
    for (const QString& name : names) {
        // A name that is empty or leaves the directory names no folder of the listing.
        const bool usable = !name.isEmpty() && !name.contains(u'/');
        lines.append(usable ? FirstFileOf(search, base + name) : QString());
    }
    return JoinTextLines(lines);
}
